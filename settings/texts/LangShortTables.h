/*
 * Holds seven small text tables, one class for each part of the program that shows them. As in the
 * larger tables, an item is built from its table, a number and the English text. Each table keeps
 * to its own block of numbers, beginning at 5001, 6001, 8001, 10001, 11001, 12001 and 13001, so a
 * new text takes a free number of its own block. Texts with %s are patterns: the caller has to
 * supply the values in the order in which the placeholders stand, so a reworded text must keep
 * their count and order.
 */
#pragma once
// The short text tables of buttons, columns, search, editors, status and tips.
#include "settings/texts/LangFolder.h"

// Standard buttons and common messages.
class LangCommon : public LangFolder {
public:
  LangFolderItem OK{this, 5001, L"&OK"};
  LangFolderItem Cancel{this, 5002, L"&Cancel"};
  LangFolderItem Apply{this, 5003, L"&Apply"};
  LangFolderItem Yes{this, 5004, L"&Yes"};
  LangFolderItem No{this, 5005, L"&No"};
  LangFolderItem Add{this, 5006, L"Add"};
  LangFolderItem Remove{this, 5007, L"Remove"};
  LangFolderItem Up{this, 5008, L"Up"};
  LangFolderItem Down{this, 5009, L"Down"};
  // The same word exists twice: this one is plain, the next one carries an ampersand for the
  // underlined letter of a menu entry. Using the wrong one would show a stray ampersand or lose
  // the key.
  LangFolderItem Rename{this, 5010, L"Rename"};
  LangFolderItem RenameMenu{this, 5011, L"&Rename"};
  LangFolderItem EnterNewName{this, 5012, L"Enter new name:"};
  LangFolderItem SelectFolder{this, 5013, L"Select folder"};
  LangFolderItem SetDefaults{this, 5014, L"Set Defaults"};
  LangFolderItem FileNotFound{this, 5015, L"File not found!"};
  LangFolderItem NameCannotBeEmpty{this, 5016, L"Name cannot be empty"};
  LangFolderItem NameAlreadyTaken{this, 5017, L"Name is already taken"};
  LangFolderItem Loading{this, 5018, L"Loading..."};
  LangFolderItem UnusedAdd{this, 5019, L"Add"};
  // The escapes leave one backslash between quotes, so the user reads: Name cannot contain "\".
  LangFolderItem NameCannotContainBackslash{this, 5020, L"Name cannot contain \"\\\""};
};

// Titles of the file list columns, one per column type 1 to 8.
class LangFileView : public LangFolder {
public:
  // The numbers follow the column types: type 1 has 6001 and type 4, the size, has 6004. Moving a
  // title to another number would put it over the wrong column.
  LangFolderItem Name{this, 6001, L"Name"};
  LangFolderItem Ext{this, 6002, L"Ext"};
  LangFolderItem Directory{this, 6003, L"Directory"};
  LangFolderItem Size{this, 6004, L"Size"};
  LangFolderItem Time{this, 6005, L"Time"};
  LangFolderItem LastUsed{this, 6006, L"Last used"};
  LangFolderItem OldName{this, 6007, L"Old name"};
  LangFolderItem NewName{this, 6008, L"New name"};
};

// Search tool, file filter editor and the quick name filter.
class LangFilterSearch : public LangFolder {
public:
  // The plain word for the tab; the button after it has its own text because it carries an
  // underlined letter.
  LangFolderItem SearchTab{this, 8001, L"Search"};
  LangFolderItem SearchButton{this, 8002, L"&Search"};
  // The letter is p because S already belongs to the search button. For the same reason the
  // subfolders option uses u.
  LangFolderItem StopButton{this, 8003, L"Sto&p"};
  LangFolderItem SearchIn{this, 8004, L"Search in:"};
  LangFolderItem LocalHardDrives{this, 8005, L"&Local Hard Drives"};
  LangFolderItem FileNameFilter{this, 8006, L"File name filter:"};
  LangFolderItem General{this, 8007, L"General"};
  LangFolderItem Date{this, 8008, L"Date"};
  LangFolderItem Size{this, 8009, L"Size"};
  LangFolderItem SearchSubfolders{this, 8010, L"Search s&ubfolders"};
  // The number before this one, 8011, is left out of the row, so the numbers cannot be used to
  // count the items.
  LangFolderItem AfterDate{this, 8012, L"After Date:"};
  LangFolderItem AfterTime{this, 8013, L"After Time:"};
  LangFolderItem BeforeDate{this, 8014, L"Before Date:"};
  LangFolderItem BeforeTime{this, 8015, L"Before Time:"};
  LangFolderItem Min{this, 8016, L"Min:"};
  LangFolderItem Max{this, 8017, L"Max:"};
  LangFolderItem FileFilterLabel{this, 8018, L"File filter:"};
  LangFolderItem QuickFilter{this, 8019, L"filter:"};
  LangFolderItem SearchOptions{this, 8020, L"Search options"};
  LangFolderItem ContainingText{this, 8021, L"Containing text:"};
  LangFolderItem FileFilterSection{this, 8022, L"File filter"};
  LangFolderItem CaseSensitive{this, 8023, L"Case sensitive"};
  LangFolderItem Unicode{this, 8024, L"Unicode"};
};

// The command chooser.
class LangEditors : public LangFolder {
public:
  LangFolderItem Title{this, 10001, L"Choose Command"};
  LangFolderItem Categories{this, 10002, L"Categories:"};
  LangFolderItem Commands{this, 10003, L"Commands:"};
  LangFolderItem Filter{this, 10004, L"Filter:"};
  LangFolderItem Command{this, 10005, L"Command"};
  LangFolderItem Description{this, 10006, L"Description"};
};

// About dialog, folder information and status-bar formats.
class LangGeneral : public LangFolder {
public:
  LangFolderItem AboutTitle{this, 11001, L"About %s"};
  LangFolderItem BuildLine{this, 11002, L"Build: %s"};
  LangFolderItem VersionLine{this, 11003, L"Version: %s"};
  LangFolderItem FreeDiskSpace{this, 11004, L"Free disk space: %s"};
  LangFolderItem TotalDiskSize{this, 11005, L"Total disk size: %s"};
  LangFolderItem Modified{this, 11006, L"Modified: %s"};
  LangFolderItem SizeInfo{this, 11007, L"Size: %s"};
  LangFolderItem FilesCount{this, 11008, L"%s files"};
  LangFolderItem FoldersCount{this, 11009, L"%s folders"};
  LangFolderItem FolderInfo{this, 11010, L"Folder: %s"};
  // Six placeholders in three pairs, each the selected amount and then the total: files, sizes,
  // folders. Filled in, it reads like "Selected: 2 / 10 files, 5 KB / 80 KB, 1 / 3 folders".
  LangFolderItem SelectionSummary{this, 11011, L"Selected: %s / %s files, %s / %s, %s / %s folders"};
  // The drive comes first, then the free space and then the whole size, as in "C: 20 GB of 100 GB
  // free" with a colon after the drive.
  LangFolderItem DriveSpace{this, 11012, L"%s: %s of %s free"};
  LangFolderItem ListingCutOff{this, 11013, L"the listing of %s was cut off"};
  // Two counts: the tabs that were opened and the tabs left out. Together they give the number in
  // the saved layout.
  LangFolderItem TabsLeftOut{this, 11014,
                             L"The saved layout holds more tabs in one panel than can be opened: the first %s were "
                             L"opened and %s were left out."};
  // The selection panel where no file of the list has a size to add up (the Trash's items).
  LangFolderItem SelectionSummaryNoSizes{this, 11015, L"Selected: %s / %s files, %s / %s folders"};
  // The seconds come before the file name here, while the next text begins with the name.
  LangFolderItem TransferSilent{this, 11016,
                                L"The FTP server sent nothing for %s seconds: the transfer of \"%s\" was given up"};
  // Name, bytes received and bytes expected, in that order. The two amounts show how much of the
  // file is lacking.
  LangFolderItem TransferBrokeOff{this, 11017,
                                  L"The transfer of \"%s\" broke off after %s of %s bytes: the file is incomplete"};
  // Why an FTP listing was cut off, or why it is not the whole folder.
  LangFolderItem ListingNoAnswer{this, 11018, L"The server did not answer %s for %s seconds"};
  // Quotes the reply that came but held no port. The next text is for the case where no such reply
  // came at all, so it has nothing to quote.
  LangFolderItem ListingNoDataPort{this, 11019, L"The server's reply names no data port: %s"};
  LangFolderItem ListingNoPortReply{this, 11020, L"The server gave no reply that names a data port"};
  LangFolderItem ListingTooManyEntries{this, 11021, L"The listing holds more than %s entries; the rest was not read"};
  // Singular and plural are separate texts, since verb and noun both change: "1 line ... names an
  // entry" but "3 lines ... name entries". The caller has to choose by the count.
  LangFolderItem ListingUnreadableLine{this, 11022, L"%s line of the listing names an entry that cannot be read"};
  LangFolderItem ListingUnreadableLines{this, 11023, L"%s lines of the listing name entries that cannot be read"};
  // Again a pair for one and for several. These entries could be read, but their names cannot be
  // used on this system, which sets them apart from the unreadable lines above.
  LangFolderItem ListingUnsafeName{this, 11024,
                                   L"%s entry of the listing has a name no file can have here; it is left out"};
  LangFolderItem ListingUnsafeNames{this, 11025,
                                    L"%s entries of the listing have names no file can have here; they are left out"};
  LangFolderItem ListingControlDropped{this, 11026, L"The server dropped the control connection"};
  LangFolderItem DataNoSockets{this, 11027, L"Windows Sockets are not available for the data connection"};
  // The placeholder takes the number of the socket error. The texts for a refused wait and for
  // silence have no such number, since a time limit that ran out is not a socket error.
  LangFolderItem DataNoAddress{
      this, 11028, L"The server's address could not be found for the data connection (socket error %s)"};
  LangFolderItem DataNotAccepted{this, 11029, L"The server did not accept the data connection in time"};
  LangFolderItem DataNotMade{this, 11030, L"The data connection to the server could not be made (socket error %s)"};
  LangFolderItem DataSilent{this, 11031, L"The server sent nothing on the data connection for %s seconds"};
  LangFolderItem DataBrokeOff{this, 11032, L"The data connection broke off (socket error %s)"};
  // A limit in bytes, next to the limit in entries above: a listing can reach either one first.
  LangFolderItem ListingTooLong{this, 11033, L"The listing is longer than %s bytes; the rest was not read"};
  LangFolderItem FtpNotAName{this, 11034, L"Not a name a file can have here: \"%s\""};
  LangFolderItem FtpUploadNotConfirmed{this, 11035, L"The server did not confirm the upload of %s"};
  LangFolderItem FtpDownloadNotConfirmed{this, 11036, L"The server did not confirm the download of %s"};
  // Says what follows from the doubt as well: as long as it is unknown whether the file exists, it
  // is not overwritten.
  LangFolderItem FtpCannotTellFile{this, 11037, L"The server cannot tell whether %s exists: nothing is written over it"};
};

// The folder hotlist editor.
class LangFolderHotlist : public LangFolder {
public:
  LangFolderItem Title{this, 12001, L"Folder hotlist"};
  LangFolderItem Name{this, 12002, L"Name"};
  LangFolderItem FolderName{this, 12003, L"Folder name"};
  LangFolderItem InFolder{this, 12004, L"In Folder"};
};

// The tip dialog and the tip texts.
class LangTips : public LangFolder {
public:
  // The literal is one long line without breaks, so wrapping is left to whatever shows it.
  LangFolderItem TipOpenDirCurPanel{this, 13001, L"You can open folder in current panel by holding ALT or CTRL or SHIFT while double-clicking or pressing ENTER. Otherwise it will be open in other panel."};
  LangFolderItem DidYouKnow{this, 13002, L"Did you know..."};
  LangFolderItem DontShowAgain{this, 13003, L"Do not show this message again."};
};
