#pragma once
// The column sets of the tools' lists, from the main settings tree. Apart from the lists' code:
// the settings' list-view enumeration and the list controls' own cannot meet in one file.
class ConfigFileColumns;

// Null without the settings tree.
ConfigFileColumns* HistoryColumnSet();
ConfigFileColumns* LinksColumnSet();
