#pragma once

#include "Action.h"
#include "TemplateSpec.h"

#include <map>
#include <string>
#include <vector>

namespace kq::templates {

// Writes the notes file of a template: what each footswitch does on a normal and a long press, on which
// page, and what the user must set on the controlled device.
class NotesWriter {
  public:
    explicit NotesWriter(const TemplateSpec& spec) : m_spec(spec) {}

    // Sentences about the template as a whole, shown before the footswitch list.
    void addRemark(std::string remark) { m_remarks.push_back(std::move(remark)); }
    // What the user sets on the controlled device beyond the device's usual setup.
    void addSetup(std::string line) { m_setup.push_back(std::move(line)); }
    // A template made for one particular MIDI device: its name, and its setup in place of the generic one.
    void setNamedDevice(std::string name) { m_namedDevice = std::move(name); }

    std::string write(const std::map<int, Action>& slots) const;

  private:
    const TemplateSpec& m_spec;
    std::vector<std::string> m_remarks;
    std::vector<std::string> m_setup;
    std::string m_namedDevice;
};

} // namespace kq::templates
