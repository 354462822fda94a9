#include "FootswitchEdits.h"

#include "EditorDocument.h"

#include <utility>

namespace kq {

namespace {

IA& slotOf(EditorDocument& doc, int slot) {
    return doc.ias[static_cast<std::size_t>(slot)];
}

void copySettings(const IA& from, IA& to) {
    to.name = from.name;
    to.color = from.color;
    to.cmd = from.cmd;
    to.glbl = from.glbl;
    to.steps = from.steps;
    to.group = from.group;
}

} // namespace

void swapFootswitches(EditorDocument& doc, int from, int to) {
    std::swap(slotOf(doc, from), slotOf(doc, to));
    std::swap(slotOf(doc, from + MAX), slotOf(doc, to + MAX));
}

void copyFootswitch(EditorDocument& doc, int from, int to) {
    copySettings(slotOf(doc, from), slotOf(doc, to));
    copySettings(slotOf(doc, from + MAX), slotOf(doc, to + MAX));
    slotOf(doc, to + MAX).holdtype = slotOf(doc, from + MAX).holdtype;
}

void copyFootswitchColour(EditorDocument& doc, int from, int to) {
    slotOf(doc, to).color = slotOf(doc, from).color;
    slotOf(doc, to + MAX).color = slotOf(doc, from + MAX).color;
}

void pasteSlot(EditorDocument& doc, int source, int target, bool withHoldtype) {
    const IA copied = slotOf(doc, source);
    IA& to = slotOf(doc, target);
    copySettings(copied, to);
    if (withHoldtype) {
        to.holdtype = copied.holdtype;
    }
}

void clearSlot(EditorDocument& doc, int slot) {
    IA& ia = slotOf(doc, slot);
    ia.name.clear();
    ia.color = 0;
    ia.cmd.fill(Cmd{0, 0, 0});
    ia.holdtype = 0;
    ia.glbl = false;
    ia.steps = false;
    ia.group = 0;
}

} // namespace kq
