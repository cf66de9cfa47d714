// The program's data folder, chosen before anything else reads a file.
#pragma once

#include <string>

#include "platform/files.h"

// Chooses the data folder (plat::ChooseDataFolder) among the folders that hold the game's files:
// the four fonts the engine's start-up reads (a missing one ends the program) and the two
// configuration files the game loads before its first frame, system.ini and object.ini. When none
// does, a box says which folders were looked at and how to name one; false then.
bool fnChooseDataFolder();

// The text of that box for a search that found nothing (GB2312 bytes; the folders' names, UTF-8
// on disk, converted, a character GB2312 lacks shown as '?').
std::string fnNoDataFolderText(const plat::DataFolderSearch& search);
