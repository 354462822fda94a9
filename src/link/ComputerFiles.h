#pragma once

// Loading and saving settings images that the user chooses on the computer: the logic behind the
// "load from\n computer" and "save to\n computer" buttons. The editor shows the dialogs and messages;
// these functions do the rest and report errors as texts.

#include "FileStamp.h"
#include "image/HexImage.h"
#include "image/SettingsLoader.h"
#include "image/Status.h"
#include "model/Profile.h"

#include <string>

namespace kq {

struct EditorDocument;

inline constexpr const char* kSavedToComputer = "Saved to computer";

// The file a save writes for the name chosen in the dialog: ".hex" is appended unless the name already
// ends in exactly ".hex" (lower case); "settings.HEX" becomes "settings.HEX.hex".
std::string hexSaveName(const std::string& chosen);

// What loaded_filename holds after loading `path`: the whole path on the windows profile, the file
// name alone on macOS.
std::string loadedFilenameAfterLoad(const std::string& path, Profile profile);

// Load from the computer: reads `path` and decodes it into `document`. On success the image is replaced,
// the document shows the file's settings and loaded_filename is set by the profile's rule. A missing,
// unreadable, incomplete or refused file changes nothing (image, document and loaded_filename stay);
// the outcome's status then holds the text to show.
LoadOutcome loadFromComputer(const std::string& path, Profile profile, HexImage& image,
                             EditorDocument& document);

struct SaveOutcome {
    Status status = Status::success(); // an error: nothing was written, any existing file is untouched
    std::string path;                  // the file written (the chosen name with the save rule applied)
    FileStamp stamp; // the file as written, to tell later whether another program changed it
};

// Save to the computer, after the editor has encoded the document with updatedata and the user has
// chosen a name: writes the image with fresh checksums to hexSaveName(chosen), replacing the file
// atomically, and on success sets loaded_filename to the whole path written (both profiles). The editor
// then shows kSavedToComputer, or the status's text when the save failed.
SaveOutcome saveToComputer(const std::string& chosen, const HexImage& image, EditorDocument& document);

} // namespace kq
