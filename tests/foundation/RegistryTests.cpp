// Registry access in the test prefix: text round trips below a test key of HKEY_CURRENT_USER, the
// program's own key below HKEY_LOCAL_MACHINE, and values that do not end in a zero.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "ProcessHelperClient.h"
#include "foundation/Holder.h"
#include "foundation/RegKey.h"
#include "foundation/RegistryManager.h"
#include "support/Texts.h"

namespace {

using testsupport::Reason;

// A test key below HKEY_CURRENT_USER\Software, removed again at the end.
class RegKeyTest : public ::testing::Test {
protected:
  // The process number in the name keeps test runs at the same time apart. Tests within one
  // process get the same path, so each must leave nothing behind for the next.
  void SetUp() override { _path = L"Software\\KorvaneTests\\" + helperprocess::UniqueName(L"reg"); }
  void TearDown() override {
    // RegDeleteKeyW cannot remove a key that still has subkeys, so the tree below it goes first.
    // The results are ignored because the key may already be gone.
    RegDeleteTreeW(HKEY_CURRENT_USER, _path.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, _path.c_str());
  }
  std::wstring _path;
};

TEST_F(RegKeyTest, TextsRoundTrip) {
  Result r;
  RegKey key;
  key.Create(r, RegKey::CurrentUser, _path.c_str());
  ASSERT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_TRUE(key.IsOpen());
  EXPECT_EQ(std::wstring(key.Path_Get().Text()), _path);

  key.SetDefault(r, L"top value");
  ASSERT_EQ(r.status, Result::StatusSuccess);
  RegKey child;
  // The child is created relative to the open key, not to a root. Its text holds characters from
  // two scripts, which a conversion to a single-byte code page could lose.
  child.Create(r, key, L"child");
  child.SetDefault(r, L"\x00e4\x4e2d text");
  ASSERT_EQ(r.status, Result::StatusSuccess);

  String text;
  key.GetDefault(r, text);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(std::wstring(text.Text()), L"top value");
  // The name given to GetValue is that of a subkey, and the answer is that subkey's default text.
  // GetNamedValue is the one that reads a value by its name.
  key.GetValue(r, text, L"child");
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_EQ(std::wstring(text.Text()), L"\x00e4\x4e2d text");

  // Reopened for reading only, below the root object.
  RegKey again;
  // This second handle stays open while the child writes below, so each later read must fetch the
  // current data.
  again.Open(r, RegKey::CurrentUser, (_path + L"\\child").c_str(), KEY_READ);
  ASSERT_EQ(r.status, Result::StatusSuccess);
  again.GetDefault(r, text);
  EXPECT_EQ(std::wstring(text.Text()), L"\x00e4\x4e2d text");

  // A long text is read whole.
  std::wstring longText(5000, L'x');
  // 5000 characters take 10000 bytes before the terminator, so a reader with a small fixed buffer
  // would cut the text or fail.
  child.SetDefault(r, longText.c_str());
  again.GetDefault(r, text);
  EXPECT_EQ(std::wstring(text.Text()), longText);

  // An empty default reads as an empty text.
  child.SetDefault(r, L"");
  // An empty text is a success, unlike a value that does not exist, which is an error.
  again.GetDefault(r, text);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_TRUE(text.IsEmpty());
}

// The registry stores string data as the bytes it is given, with or without a terminator. A reader
// must therefore stop at the byte count returned, or earlier at the first zero character.
TEST_F(RegKeyTest, NamedValuesAreTakenUpToTheBytesTheRegistryReturns) {
  Result r;
  RegKey key;
  key.Create(r, RegKey::CurrentUser, _path.c_str());
  ASSERT_EQ(r.status, Result::StatusSuccess);
  struct Case {
    const wchar_t* name;
    DWORD type;
    std::wstring data;  // stored as its bytes, with no terminator added
    DWORD extraBytes;   // bytes cut from the end of the stored data
    const wchar_t* expected;
  } cases[] = {
      {L"terminated", REG_SZ, std::wstring(L"abc", 4), 0, L"abc"},
      {L"unterminated", REG_SZ, L"abcd", 0, L"abcd"},
      {L"odd byte count", REG_SZ, L"abcd", 1, L"abc"},
      {L"inner zero", REG_SZ, std::wstring(L"ab\0cd", 5), 0, L"ab"},
      {L"expand", REG_EXPAND_SZ, L"%PATH%", 0, L"%PATH%"},
      {L"empty", REG_SZ, L"", 0, L""},
  };
  for (const Case& c : cases) {
    // With two bytes per character, "abcd" is 8 bytes; cutting one leaves 7, which is three whole
    // characters and a half one, so "abc" is expected. The terminated case passes a length of 4 to
    // include its zero, and the inner zero case stores 10 bytes but reads as "ab".
    DWORD bytes = static_cast<DWORD>(c.data.size() * sizeof(wchar_t)) - c.extraBytes;
    // The system function is called directly because the test needs exact byte counts and types.
    // The expandable text must come back as written, with %PATH% not replaced.
    ASSERT_EQ(RegSetValueExW(key.Handle_Get(), c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()), bytes),
              ERROR_SUCCESS);
    // The text is preset, so a read that leaves it alone would show.
    String text(L"stale stale stale");
    key.GetNamedValue(r, c.name, text);
    EXPECT_EQ(r.status, Result::StatusSuccess) << c.name;
    EXPECT_EQ(std::wstring(text.Text()), std::wstring(c.expected)) << c.name;
  }
  String text(L"stale");
  // A failed read also empties the text, so a caller that ignores the status does not go on with
  // an old value.
  key.GetNamedValue(r, L"no such value", text);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_FALSE(Reason(r).empty());
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(RegKeyTest, FailuresCarryTheSystemsText) {
  Result r;
  RegKey key;
  String text(L"stale");
  // The key has not been opened yet. The read fails with a reason naming the method and still
  // clears the text.
  key.GetValue(r, text, L"x");
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_EQ(Reason(r), L"Object not created: RegKey::GetValue");
  EXPECT_TRUE(text.IsEmpty());
  key.GetDefault(r, text);
  EXPECT_EQ(r.status, Result::StatusError);
  key.GetNamedValue(r, L"x", text);
  EXPECT_EQ(r.status, Result::StatusError);

  // Open does not create what is missing, and the object stays closed after the failure. The same
  // object can then be used for Create below.
  key.Open(r, RegKey::CurrentUser, (_path + L"\\missing").c_str(), KEY_READ);
  EXPECT_EQ(r.status, Result::StatusError);
  EXPECT_FALSE(Reason(r).empty());
  EXPECT_FALSE(key.IsOpen());

  key.Create(r, RegKey::CurrentUser, _path.c_str());
  ASSERT_EQ(r.status, Result::StatusSuccess);
  key.GetValue(r, text, L"missing child");
  EXPECT_EQ(r.status, Result::StatusError);
  // Closing forgets the path as well as the handle.
  key.Close();
  EXPECT_FALSE(key.IsOpen());
  EXPECT_TRUE(key.Path_Get().IsEmpty());
}

TEST(RegKeyRoots, ACopyOfARootNeverClosesIt) {
  EXPECT_TRUE(RegKey::CurrentUser.IsPredefined());
  EXPECT_EQ(RegKey::ClassesRoot.Handle_Get(), HKEY_CLASSES_ROOT);
  EXPECT_EQ(RegKey::LocalMachine.Handle_Get(), HKEY_LOCAL_MACHINE);
  {
    // The copy is built from the raw handle of the root. Closing it must clear only the copy,
    // since the roots are shared by the whole program; opening a key below the root afterwards
    // shows that it still works.
    RegKey copy(RegKey::CurrentUser.Handle_Get());
    EXPECT_TRUE(copy.IsPredefined());
    copy.Close();
    EXPECT_FALSE(copy.IsOpen());
  }
  Result r;
  RegKey software;
  software.Open(r, RegKey::CurrentUser, L"Software", KEY_READ);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
}

// The program key of a product made up for this test, below HKEY_LOCAL_MACHINE of the prefix.
class RegistryManagerTest : public ::testing::Test {
protected:
  // The made-up name keeps the test away from the keys of an installed product.
  void SetUp() override { _product = helperprocess::UniqueName(L"product"); }
  void TearDown() override {
    std::wstring key = L"SOFTWARE\\" + _product;
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, key.c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, key.c_str());
  }
  std::wstring _product;
};

TEST_F(RegistryManagerTest, WritesCreateTheKeyAndReadsFollowThem) {
  RefPtr<RegistryManager> manager;
  manager.Attach(new RegistryManager(_product.c_str()));
  // The constructor makes the new object the one that Instance answers.
  EXPECT_EQ(RegistryManager::Instance(), manager.Get());
  EXPECT_EQ(std::wstring(manager->ProgramKeyPath_Get().Text()), L"SOFTWARE\\" + _product);

  Result r;
  String text(L"stale");
  // Creating the manager writes nothing, so a read before the first write finds no key and fails.
  manager->ReadValue(r, L"LastConfigLoadStatus", text);
  EXPECT_EQ(r.status, Result::StatusError) << "no program key yet";
  EXPECT_FALSE(Reason(r).empty());
  EXPECT_TRUE(text.IsEmpty());

  // The first write creates the program key. WriteValue reports no result, so only reading the
  // text back shows that it worked.
  manager->WriteValue(L"LastConfigLoadStatus", L"InProcess");
  manager->ReadValue(r, L"LastConfigLoadStatus", text);
  EXPECT_EQ(r.status, Result::StatusSuccess) << Reason(r);
  EXPECT_EQ(std::wstring(text.Text()), L"InProcess");

  manager->WriteValue(L"LastConfigLoadStatus", L"OK");
  manager->ReadValue(r, L"LastConfigLoadStatus", text);
  EXPECT_EQ(std::wstring(text.Text()), L"OK");

  // The program key exists by now, so this error comes from the missing entry alone.
  manager->ReadValue(r, L"Other", text);
  EXPECT_EQ(r.status, Result::StatusError) << "no such entry";

  manager->WriteValue(L"Empty", L"");
  manager->ReadValue(r, L"Empty", text);
  EXPECT_EQ(r.status, Result::StatusSuccess);
  EXPECT_TRUE(text.IsEmpty());

  // Stored where other programs (the uninstaller) look for it.
  HKEY h = nullptr;
  // Each entry is a subkey whose default value holds the text, not a named value of the program
  // key. Reading it with the system functions would show a mistake that WriteValue and ReadValue
  // share.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, (L"SOFTWARE\\" + _product + L"\\LastConfigLoadStatus").c_str(), 0,
                          KEY_READ, &h),
            ERROR_SUCCESS);
  // The buffer is filled with zeros and "OK" needs only 6 bytes with its terminator, so the
  // comparison finds an end even if none was stored.
  wchar_t buf[16] = {};
  DWORD bytes = sizeof(buf), type = 0;
  EXPECT_EQ(RegQueryValueExW(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buf), &bytes), ERROR_SUCCESS);
  RegCloseKey(h);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_STREQ(buf, L"OK");
}

}  // namespace
