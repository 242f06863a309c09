"""What every bitmap of resgui shows: command images by the command that names them, the images
with a fixed use by that use. A recipe is a list of layers drawn in order:

    'actions/edit-copy'       a Tango picture (16 x 16 unless the bitmap is larger)
    corner('actions/go-next') a Tango picture (or a pictogram) shrunk into the lower right
                              corner, white-rimmed
    a function                a pictogram drawn in Tango's style (pictograms.py)
"""
import pictograms as p


class corner:
    def __init__(self, name):
        self.name = name


def with_folder(draw):
    """A pictogram that shrinks Tango's folder into itself."""
    draw.needs_folder = True
    return draw


FOLDER = 'places/folder'
DOC = 'mimetypes/text-x-generic'
TERMINAL = 'apps/utilities-terminal'
CLIPBOARD = 'actions/edit-paste'
TAB = 'actions/tab-new'
WINDOWS = 'apps/preferences-system-windows'
PACKAGE = 'mimetypes/package-x-generic'

# Command images: image id -> (command of the command list, recipe). The build checks these
# against the rows of controls/commands/CmdList.cpp.
COMMANDS = {
    101: ('About', ['status/dialog-information']),
    102: ('FileViewList', [p.view_list]),
    103: ('FileViewDetails', [p.view_details]),
    104: ('FileSortByName', [p.sort_by_name]),
    105: ('FileSortByExt', [p.sort_by_ext]),
    106: ('FileSortByTime', [p.sort_by_time]),
    107: ('FileSortBySize', [p.sort_by_size]),
    108: ('FileSortUnsorted', [p.unsorted]),
    109: ('FileSortAscending', [p.ascending]),
    110: ('FileSortDescending', [p.descending]),
    111: ('Preferences', ['categories/preferences-system']),
    114: ('SaveConfig', ['actions/document-save']),
    115: ('LoadConfig', ['actions/document-open']),
    117: ('DuplicateTab', [TAB]),
    118: ('CloseTab', [TAB, corner('actions/process-stop')]),
    119: ('ChangePanel', [p.change_panel]),
    120: ('ShowPathList', [FOLDER, corner('actions/go-down')]),
    121: ('ShowLeftPathList', [FOLDER, corner('actions/go-previous')]),
    122: ('ShowRightPathList', [FOLDER, corner('actions/go-next')]),
    123: ('GotoPrevDir', ['actions/go-previous']),
    124: ('GotoNextDir', ['actions/go-next']),
    125: ('Search', ['actions/system-search']),
    126: ('Refresh', ['actions/view-refresh']),
    127: ('FileSortByDirectory', [with_folder(p.sort_by_directory)]),
    128: ('DelToBin', ['places/user-trash']),
    129: ('DelDirectly', ['actions/edit-delete']),
    130: ('Copy', ['actions/edit-copy']),
    132: ('Rename', [p.rename]),
    134: ('DrivesBar', ['devices/drive-harddisk']),
    135: ('StatusBar', [p.status_bar]),
    136: ('Favorites', [p.star]),
    138: ('CloseAllTabs', [WINDOWS, corner('actions/process-stop')]),
    139: ('Exit', ['actions/system-log-out']),
    140: ('MoveTabOtherPanel', [TAB, corner('actions/go-next')]),
    141: ('CopyTabOtherPanel', [WINDOWS, corner('actions/go-next')]),
    142: ('FileBrowser', ['apps/system-file-manager']),
    143: ('Move', [DOC, corner('actions/go-next')]),
    144: ('NewDirectory', ['actions/folder-new']),
    145: ('SelectAll', ['actions/edit-select-all']),
    146: ('SelectAllFiles', [DOC, corner('actions/list-add')]),
    147: ('SelectAllFolders', [FOLDER, corner('actions/list-add')]),
    148: ('UnselectAll', ['actions/edit-select-all', corner('actions/list-remove')]),
    149: ('InvertSelection', ['actions/edit-select-all', corner('actions/view-refresh')]),
    150: ('SelFilesWithSameExt', [DOC, corner('actions/edit-find')]),
    151: ('Help', ['apps/help-browser']),
    152: ('FolderHotlist', [FOLDER, corner('actions/bookmark-new')]),
    153: ('Edit', ['apps/accessories-text-editor']),
    154: ('ShowFolder', ['status/folder-open']),
    155: ('CopyPath', [CLIPBOARD, corner('status/folder-open')]),
    156: ('CopyName', [CLIPBOARD, corner(DOC)]),
    157: ('CopyFullName', [CLIPBOARD, corner('devices/drive-harddisk')]),
    158: ('CopyFolderPath', [CLIPBOARD, corner(FOLDER)]),
    159: ('FileViewIcons', [p.view_icons]),
    160: ('FileViewTiles', [p.view_tiles]),
    161: ('FileViewThumbs', [p.view_thumbs]),
    171: ('FileSortLastUsedTime', [p.sort_by_last_use]),
    174: ('EditFolderHotlist', [FOLDER, corner('apps/accessories-text-editor')]),
    175: ('CloseAllTabsButActive', [WINDOWS, corner('actions/edit-clear')]),
    177: ('GotoRoot', ['actions/go-top']),
    178: ('GotoUpper', ['actions/go-up']),
    179: ('History', [p.clock]),
    185: ('FolderNavigator', [with_folder(p.folder_tree)]),
    186: ('FavoritesNavigator', [p.star, corner('actions/go-down')]),
    187: ('CustomizeToolbars', [p.toolbar, corner('categories/preferences-system')]),
    188: ('Homepage', ['apps/internet-web-browser']),
    190: ('CommandLine', [TERMINAL]),
    191: ('ClearCmdLine', [TERMINAL, corner('actions/edit-clear')]),
    192: ('AddNameToCmdLine', [TERMINAL, corner(DOC)]),
    193: ('AddPathToCmdLine', [TERMINAL, corner(FOLDER)]),
    194: ('Pack', [PACKAGE, corner('actions/go-down')]),
    195: ('Unpack', [PACKAGE, corner('actions/go-up')]),
    199: ('ImageBestFit', ['mimetypes/image-x-generic', corner('actions/view-fullscreen')]),
    200: ('ImageActualSize', ['mimetypes/image-x-generic']),
    201: ('CompareFolders', [with_folder(p.compare_folders)]),
    202: ('SplitFile', [DOC, corner('actions/edit-cut')]),
    203: ('CombineFiles', ['actions/edit-copy', corner('actions/list-add')]),
    204: ('View', ['actions/document-print-preview']),
    205: ('MultiRename', [p.multi_rename]),
    207: ('ViewerText', [DOC]),
    208: ('ViewerHex', [p.hex_page]),
    209: ('ViewerImage', ['mimetypes/image-x-generic']),
    210: ('ViewerAuto', [DOC, corner('mimetypes/image-x-generic')]),
    213: ('SplitHorz', [p.split_horizontal]),
    214: ('LayoutTabs', [p.layout_tabs]),
    215: ('TabGroups', [p.tab_groups]),
    216: ('Execute', ['mimetypes/application-x-executable']),
    217: ('EditPopupMenu', [p.menu, corner('apps/accessories-text-editor')]),
    220: ('EditMainMenu', [p.menu_bar, corner('apps/accessories-text-editor')]),
    221: ('ClearHistory', [p.clock, corner('actions/edit-clear')]),
    222: ('EqualFolders', [with_folder(p.equal_folders)]),
    226: ('Links', ['emblems/emblem-symbolic-link']),
}

# Images whose use the program fixes: image id -> (use, recipe). 112 and 113 are 12 x 16, 116 and
# 131 are 48 x 48, 133 is the splash picture; the program's icon is drawn apart (draw-art.py).
FIXED = {
    112: ('sort mark, ascending', [lambda cv: p.sort_mark(cv, True)]),
    113: ('sort mark, descending', [lambda cv: p.sort_mark(cv, False)]),
    116: ('the program, large (no use named)', [lambda cv: cv.paste(p.program_picture(48), 0, 0)]),
    131: ('copy, large (no use named)', ['actions/edit-copy']),
    133: ('splash picture', [p.splash]),
    137: ('favourite group', [FOLDER, corner(p.star)]),
    # No use is named for 162 to 165, 176, 196 and 206: they show what their neighbours suggest.
    162: ('message: information', ['status/dialog-information']),
    163: ('message: question', ['apps/help-browser']),
    164: ('message: warning', ['status/dialog-warning']),
    165: ('message: error', ['status/dialog-error']),
    166: ('layout tab', [p.layout]),
    167: ('rename menu item', [p.rename]),
    170: ('history tool', [p.clock]),
    172: ('filter: files', [DOC]),
    173: ('filter: folders; tool-tab container', [FOLDER]),
    176: ('new window', ['actions/window-new']),
    180: ('favourites: execute', ['mimetypes/application-x-executable']),
    181: ('favourites and links: remove', ['actions/list-remove']),
    182: ('favourites: add group', [p.star, corner('actions/list-add')]),
    183: ('favourites and links: go to folder', ['status/folder-open', corner('actions/go-jump')]),
    196: ('archive, opened', [PACKAGE, corner('status/folder-open')]),
    206: ('viewer tool', ['actions/document-print-preview']),
    211: ('viewer: locked', [lambda cv: p.padlock(cv, True)]),
    212: ('viewer: unlocked', [lambda cv: p.padlock(cv, False)]),
    218: ('menu editor: separator', [p.menu_separator_item]),
    219: ('menu editor: submenu', [p.submenu_item]),
    223: ('not existing (overlay)', [p.not_existing]),
    224: ('archive item', [PACKAGE]),
}

# The icon groups of the FTP root and of a site (id, Tango picture), in 16 and 32 pixels: a folder
# of remote sites, and a server.
FTP_ROOT = (227, 'places/folder-remote')
FTP_SITE = (228, 'places/network-server')

SIZES = {112: (12, 16), 113: (12, 16), 116: (48, 48), 131: (48, 48), 133: (403, 240)}

# resgui holds 101 to 226 but for these.
ABSENT = {168, 169, 184, 189, 197, 198, 225}
