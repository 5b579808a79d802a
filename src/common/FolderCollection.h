#pragma once
#include <QStringList>

// An ordered list of folder paths, each ending in the platform's separator.
// The folder walk extends one in place; duplicates are allowed.
using FolderCollection = QStringList;
