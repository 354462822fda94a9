#pragma once

namespace kq {

struct EditorDocument;

// Moving settings between footswitches without retyping them: the drops of the button grid (which act on a
// whole footswitch, its normal-press slot and its long-press slot 18 above) and the copy, paste and clear
// of one slot in the button editor. Every slot keeps its own record: copies copy values.

// Drop: the two footswitches exchange their complete records, long presses included.
void swapFootswitches(EditorDocument& doc, int from, int to);

// Drop with Ctrl: footswitch `to` gets the name, colour, commands, global, steps and group of `from`, and
// its long press also the hold type.
void copyFootswitch(EditorDocument& doc, int from, int to);

// Drop with Shift: footswitch `to` gets the colours of `from`, normal and long press.
void copyFootswitchColour(EditorDocument& doc, int from, int to);

// Paste: slot `target` gets the name, colour, commands, global, steps and group of slot `source`, and the
// hold type when withHoldtype (the Long Press pane).
void pasteSlot(EditorDocument& doc, int source, int target, bool withHoldtype);

// Clear: slot `slot` gets an empty name, colour 0, six commands (0, 0, 0), hold type 0, global and steps
// off and group 0.
void clearSlot(EditorDocument& doc, int slot);

} // namespace kq
