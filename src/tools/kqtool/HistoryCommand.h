#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kq {

// kqtool history: lists the states of the unit that the editor's reads kept (newest first), and writes one
// of them out as a settings image.
//   kqtool history [--folder DIR]
//   kqtool history [--folder DIR] ENTRY -o OUT.hex     ENTRY: its number in the list, or its file name
class HistoryCommand {
  public:
    HistoryCommand(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {}

    // args: the arguments after "history". Returns kqtool's exit code.
    int run(const std::vector<std::string>& args);

  private:
    int usageError(const std::string& reason);
    int refuse(const std::string& reason);

    std::ostream& m_out;
    std::ostream& m_err;
};

} // namespace kq
