#pragma once

#include "image/HexImage.h"
#include "model/Profile.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kq {

struct EditorDocument;

// The command-line tool: dump, encode, check and diff settings images with the editor's own codec, and
// list the catalogue's command types, devices and colours for writing settings JSON.
class KqTool {
  public:
    static constexpr int kDone = 0;
    static constexpr int kRefused = 1; // also: diff found differences
    static constexpr int kUsage = 2;

    KqTool(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    // args: the arguments after the program name. Any command whose output cannot be written ends with
    // kRefused.
    int run(const std::vector<std::string>& args);

  private:
    int runCommand(const std::vector<std::string>& args);
    // The options and operands of one command.
    struct Arguments {
        std::vector<std::string> operands;
        std::optional<Profile> profile;
        std::optional<std::string> base;
        std::optional<std::string> output;
        bool paths = false; // diff: JSON paths instead of words
    };

    int dump(const Arguments& args);
    int encode(const Arguments& args);
    int check(const Arguments& args);
    int diff(const Arguments& args);
    int list(const std::string& command, const Arguments& args);

    // Parses the arguments of a command; on a fault prints it with the usage and returns false.
    bool parse(const std::string& command, const std::vector<std::string>& args, Arguments& out);
    bool loadImage(const std::string& path, HexImage& image, EditorDocument& document);

    int usageError(const std::string& reason);
    // Refuses an input path that names a folder; true when it did.
    bool refuseFolder(const std::string& path);
    int refuse(const std::string& path, const std::string& reason);
    void note(const std::string& path, const std::string& text);

    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace kq
