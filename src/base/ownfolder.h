#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Why a folder the program keeps its own files in cannot be trusted, or none
// when it can (or when it is no folder at all, which writing into it reports):
// it must belong to the user the program runs as (a symbolic link counts as
// the folder it names) and be writable by no one else (its group may write when
// that is the user's private group). Another user who may write there could put a
// symbolic link where the program writes, and have the program's writes land in any file it may
// change.
std::optional<std::string> untrustedFolderReason(const std::filesystem::path& folder);

// The message for a folder that cannot be trusted, naming it and the reason.
std::string untrustedFolderMessage(const std::filesystem::path& folder, const std::string& reason);

// Makes the folder and any missing folder above it, readable by the user alone
// as state and configuration folders should be. Raises NumarillError naming
// the folder and the reason.
void makeOwnFolder(const std::filesystem::path& folder);
