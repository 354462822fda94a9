#pragma once

#include "Action.h"
#include "TemplateSpec.h"
#include "model/EditorDocument.h"

#include <map>
#include <string>

namespace kq::templates {

struct BuiltTemplate {
    EditorDocument document;
    std::map<int, Action> slots; // the presses that send a command, by slot
    std::string notes;
};

// Turns a caption of the wizard into the settings it names, for the model and the device of the spec.
// Throws std::runtime_error when the caption asks for something the model or the device cannot do.
class TemplateBuilder {
  public:
    explicit TemplateBuilder(TemplateSpec spec) : m_spec(std::move(spec)) {}

    BuiltTemplate build() const;

  private:
    TemplateSpec m_spec;
};

// The name a slot gets in a template that leaves it free for the user: "IA 1" .. "IA 72" as the button
// editor captions them, "RZ L", "RZ L LP", "RZ R", "RZ R LP", "Btn A" .. "Btn D LP".
std::string plainName(int slot);

} // namespace kq::templates
