// The battle library's name list: every text of the battle tables and scene files, one per line of
// inf\slg\gb\slist.txt, referred to by its name id (the zero-based number of its line).
//
// The file is held whole in lpNameBuffer with every CR and LF replaced by NUL; lpNameList[i] points
// to the first byte of line i. A line ended by CR LF gives one entry, and so does a line ended by
// LF or CR alone (a list whose line ends an editor changed keeps its ids); a last line without its
// line end still gets one. A file that yields no line is refused.
//
// The line ends are a mend: the original counts a line at each CR only and drops LF, so a list
// whose line ends an editor turned into LF alone gave no ids past the first (and one without any
// CR no list at all). Every list of CR LF lines gets the same ids either way.
#pragma once

#include <cstdint>

extern char* lpNameBuffer;  // the file, NUL for every CR and LF and after the last byte
extern char** lpNameList;   // nNameCount pointers into lpNameBuffer
extern int32_t nNameCount;  // 0 when nothing is loaded

// True when the name list file can be read (fnCheckFile gives 0).
bool fnNameListExists(const char* szFileName);

// Loads inf\slg\gb\slist.txt, replacing a list already loaded. False when the file is missing,
// cannot be read whole or holds no line.
bool fnLoadNameList();

// Frees the list; nNameCount 0. Safe to call again.
void fnFreeNameList();

// The id of the first entry equal to szText byte for byte; -1 when absent or nothing is loaded.
// A lookup takes the same time however long the list is.
int32_t fnGetStringId(const char* szText);

// The text of an id: the entry, or the empty text for an id outside 0..nNameCount - 1 (nothing
// loaded included). The pointer stays valid until the list is freed.
const char* fnGetNameText(int32_t nId);
