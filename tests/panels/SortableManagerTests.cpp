// The registry of sortable lists: the active list and the changes of its settings.
#include <gtest/gtest.h>

#include "FolderServices.h"
#include "panels/FolderSortSettings.h"
#include "panels/FolderSortableManager.h"
#include "support/ServiceStack.h"

namespace {

// Follows the active one of two lists that are plain stack objects without windows, so Activate
// takes the place of the focus. They enter the registry when constructed and leave it when
// destroyed, and changes are counted only after a pump delivers them.
class SortableList : public IFolderSortable {
public:
  SortableList() { FolderSortSettings::Create(settings); }
  FolderSortSettings* SortSettings_Get() override { return settings.Get(); }
  RefPtr<FolderSortSettings> settings;
};

class Counter : public Object {
public:
  int count = 0;
  void On(Object*&, EventArgs&) { ++count; }
};

}  // namespace

TEST(FolderSortableManager, ReportsTheActiveListAndItsSettingsChanges) {
  FolderSortableManager* manager = FolderSortableManager::Instance();
  RefPtr<Counter> changes;
  changes.Attach(new Counter());
  manager->ActiveChanged.Listeners.Bind(changes.Get(), &Counter::On);

  SortableList first;
  {
    // Lives in an inner block so that it is destroyed while active; that loss alone raises the
    // count from 2 to 3.
    SortableList second;
    EXPECT_EQ(manager->Count_Get(), 2);
    ASSERT_NE(manager, nullptr);
    manager->Activate(&first);
    manager->Activate(&second);
    PumpWaiting();
    EXPECT_EQ(manager->Active_Get(), &second);
    EXPECT_EQ(changes->count, 1) << "one delivery per burst";

    first.settings->Type_Set(FolderSortType::Size);
    PumpWaiting();
    EXPECT_EQ(changes->count, 1) << "an inactive list's settings are not followed";
    // Two settings change before one pump, so the count goes from 1 to 2 and not to 3.
    second.settings->Direction_Set(SortDirection::Descend);
    second.settings->Type_Set(FolderSortType::Time);
    PumpWaiting();
    EXPECT_EQ(changes->count, 2);
  }
  PumpWaiting();
  EXPECT_EQ(manager->Active_Get(), nullptr) << "the active list went";
  EXPECT_EQ(changes->count, 3);
  EXPECT_EQ(manager->Count_Get(), 1);
  manager->ActiveChanged.Listeners.Unbind(changes.Get());
}
