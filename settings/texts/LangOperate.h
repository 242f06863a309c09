/*
 * Holds the wording of the file operations as members that enter themselves into the table's Items
 * in declaration order. Many are patterns whose %s places are filled with names, counts or sizes,
 * so a reworded text must keep their number and order. The button captions carry a second rule:
 * their ids follow from the button bits, so they cannot be renumbered freely.
 */
#pragma once
// Texts of the file operations.
#include "settings/texts/LangFolder.h"

// File operations: ask dialogs, progress windows, questions, errors; 9012 to 9025 are the captions of
// the question-box buttons for the button bits 1, 2, 4 ... 8192 in that order.
class LangOperate : public LangFolder {
public:
  LangFolderItem NoFilesSelected{this, 9001, L"No files selected!"};
  LangFolderItem CanceledByUser{this, 9002, L"Canceled by user!"};
  LangFolderItem Deleting{this, 9003, L"Deleting..."};
  LangFolderItem DeleteRecycleBin{this, 9004, L"Delete to Recycle &Bin"};
  LangFolderItem AskDeleteFile{this, 9005, L"Are you sure you want to delete the file \"%s\"?"};
  LangFolderItem AskRemoveFolder{this, 9006, L"Are you sure you want to remove the folder \"%s\" and its content?"};
  // The count also goes in through %s, not %d, so it has to be supplied as text: "3" gives "delete
  // 3 selected files/folders?".
  LangFolderItem AskDeleteSelected{this, 9007, L"Are you sure you want to delete %s selected files/folders?"};
  LangFolderItem AskCopyFile{this, 9008, L"Copy the file \"%s\" to:"};
  LangFolderItem AskCopyFolder{this, 9009, L"Copy the folder \"%s\" to:"};
  LangFolderItem AskCopySelected{this, 9010, L"Copy %s selected files/folders to:"};
  LangFolderItem NoDestinationFolder{this, 9011, L"No destination directory specified!"};
  // Start of the button run: the bit 2 to the power n has the caption 9012 + n. Bit 32 is n = 5,
  // which gives 9017, "&Overwrite". A new id inside the run would shift the captions of all higher
  // bits.
  LangFolderItem ButtonOK{this, 9012, L"&OK"};
  LangFolderItem ButtonYes{this, 9013, L"&Yes"};
  LangFolderItem ButtonNo{this, 9014, L"&No"};
  LangFolderItem ButtonDelete{this, 9015, L"&Delete"};
  LangFolderItem ButtonDeleteAll{this, 9016, L"Delete &All"};
  LangFolderItem ButtonOverwrite{this, 9017, L"&Overwrite"};
  LangFolderItem ButtonOverwriteAll{this, 9018, L"Over&write All"};
  LangFolderItem ButtonOverwriteAllOlder{this, 9019, L"Overwrite All O&lder"};
  LangFolderItem ButtonSkip{this, 9020, L"&Skip"};
  LangFolderItem ButtonSkipAll{this, 9021, L"S&kip All"};
  LangFolderItem ButtonRetry{this, 9022, L"&Retry"};
  LangFolderItem ButtonRename{this, 9023, L"Re&name"};
  LangFolderItem ButtonContinue{this, 9024, L"Co&ntinue"};
  // End of the run: n = 13 is bit 8192. The rule cannot go further, because 9026 and 9027 are
  // questions. Bit 32768 is n = 15 and would land on 9027, so its caption has the separate id
  // 9075.
  LangFolderItem ButtonCancel{this, 9025, L"&Cancel"};
  LangFolderItem ReadOnlyDeleteAnyway{this, 9026, L"The file \"%s\" is a read-only file. Delete anyway?"};
  LangFolderItem SystemHiddenDeleteAnyway{this, 9027, L"The file \"%s\" is a system or hidden file. Delete anyway?"};
  LangFolderItem CannotDeleteFile{this, 9028, L"Cannot delete file \"%s\"!"};
  LangFolderItem CannotDeleteDirectory{this, 9029, L"Cannot delete directory \"%s\"!"};
  // The folder comes first, then the file name. Swapped values would still fill the pattern but
  // give a wrong question.
  LangFolderItem AskOverwrite{this, 9030, L"The folder \"%s\" already contains a file named \"%s\". Overwrite?"};
  LangFolderItem Copying{this, 9031, L"Copying..."};
  LangFolderItem From{this, 9032, L"From:"};
  LangFolderItem To{this, 9033, L"To:"};
  LangFolderItem CannotOpenFile{this, 9034, L"Cannot open file \"%s\"!"};
  LangFolderItem AskMoveFile{this, 9035, L"Move the file \"%s\" to:"};
  LangFolderItem AskMoveFolder{this, 9036, L"Move the folder \"%s\" to:"};
  LangFolderItem AskMoveSelected{this, 9037, L"Move %s selected files/folders to:"};
  LangFolderItem Moving{this, 9038, L"Moving..."};
  LangFolderItem NewDirectory{this, 9039, L"New directory:"};
  LangFolderItem CannotCreateDirectory{this, 9040, L"Cannot create directory \"%s\"!"};
  LangFolderItem CannotRename{this, 9041, L"Cannot rename \"%s\"!"};
  LangFolderItem UnexpectedError{this, 9042, L"Unexpected error!"};
  LangFolderItem ErrorCopyingFile{this, 9043, L"Error copying file \"%s\"!"};
  LangFolderItem CannotCreateFile{this, 9044, L"Cannot create file \"%s\"!"};
  LangFolderItem AskUnpackAndExecute{this, 9045, L"Do you want to unpack and execute file \"%s\"?"};
  LangFolderItem EnterPassword{this, 9046, L"Enter password"};
  LangFolderItem EnterPasswordForFile{this, 9047, L"Enter password for encrypted file: \"%s\""};
  LangFolderItem UnpackFilesTo{this, 9048, L"Unpack specified files to:"};
  LangFolderItem Unpacking{this, 9049, L"Unpacking..."};
  LangFolderItem Packing{this, 9050, L"Packing..."};
  LangFolderItem Splitting{this, 9051, L"Splitting..."};
  LangFolderItem Combining{this, 9052, L"Combining..."};
  LangFolderItem PackFilesTo{this, 9053, L"Pack specified files to:"};
  LangFolderItem FileName{this, 9054, L"File name:"};
  LangFolderItem SplitFileTo{this, 9055, L"Split the file \"%s\" to:"};
  LangFolderItem FileSizeBytes{this, 9056, L"File size: %s bytes"};
  LangFolderItem NumberOfFiles{this, 9057, L"&Number of files:"};
  LangFolderItem BytesPerFile{this, 9058, L"&Bytes per file:"};
  LangFolderItem CombineFiles{this, 9059, L"Combine %s files:"};
  LangFolderItem ToFile{this, 9060, L"to file:"};
  LangFolderItem CantCopyToFolder{this, 9061, L"Can't copy to that folder"};
  LangFolderItem OperationNotSupported{this, 9062, L"Operation is not supported"};
  // The %s takes the total unpacked size; the \n breaks the message after the first sentence.
  LangFolderItem WarningArchiveOver2GB{this, 9063, L"Warning: the total size of unpacked files (%s) is larger than 2 GB. \n If the archive if larger than 2 GB, it will be unreadable by some unpackers. Continue anyway?"};
  // The ids 9064 to 9070 have no text in this table. The line above is index 62 and this one is
  // 63, so from here on a position no longer equals the id minus 9001.
  LangFolderItem SeriesPartDoesNotFit{this, 9071, L"The part \"%s\" does not fit its series: its size differs from the parts before it. Nothing was combined."};
  LangFolderItem CombinedFileNotWritten{this, 9072, L"A part was left out, so \"%s\" was not written. The existing file is kept."};
  // The folder comes first, then the first leftover part. If an earlier split made five parts and
  // the new one makes three, the fourth is named here and the question covers the fourth and
  // fifth.
  LangFolderItem AskDeleteOlderParts{this, 9073, L"The folder \"%s\" still holds parts of an earlier split after the new last part, from \"%s\" on. Delete them?"};
  // The line break before %s puts the affected items below the sentence, not inside it.
  LangFolderItem StayUnderTemporaryNames{this, 9074, L"These items could not get their names back and stay under temporary names:\n%s"};
  // The caption of the question-box button for the bit 32768, shown after "&Yes".
  LangFolderItem ButtonYesToAll{this, 9075, L"Yes to &All"};
  // Agreeing here removes the item for good, unlike a deletion to the bin, so the text names the
  // item and says "permanently".
  LangFolderItem AskDeletePermanently{this, 9076, L"\"%s\" cannot be moved to the Recycle Bin. Delete it permanently?"};
};
