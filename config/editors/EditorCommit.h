#pragma once
// What every editor's OK does after assigning its copy back: the settings file is written at once
// when it would not be written at exit, so a confirmed edit is never lost.
void SaveConfigAfterEdit();
