#pragma once
// Editor command numbers. Hot keys and the option files refer to commands by these numbers,
// so they never change.
enum EditorCommand {
    ec_Uppercase = 125,
    ec_Untabify = 126,
    ec_Outdent = 127,
    ec_Tabify = 130,
    ec_SelectAll = 137,
    ec_Lowercase = 147,
    ec_Indent = 163,
    ec_GoToLine = 168,
    ec_Replace = 169,
    ec_FindNext = 176,
    ec_Find = 178,
    ec_RepeatNext = 187,
    ec_ToggleBookmark = 204,
    ec_PrevBookmark = 205,
    ec_NextBookmark = 206,
    ec_ClearBookmarks = 207,
    ec_FirstBookmark = 208,
    ec_LastBookmark = 209,
    ec_RecordMacro = 213,
    ec_PlayMacro1 = 214,  // .. 223 for the ten slots
    ec_PlayMacro10 = 223,
    ec_ShowWhitespace = 238,
    ec_HideWhitespace = 239,
};

// Error codes of a failed editor command.
enum EditorFailure { ef_NoSuchLine = 2, ef_NotFound = 4 };
