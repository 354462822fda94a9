#pragma once

namespace kq {

// How a command row shows one of its two value fields for a command type.
enum class ValueShow {
    Shown,     // caption and field at their places
    Blank,     // caption without text, field hidden
    LabelOnly, // caption shown, field hidden
    Hidden,    // both out of sight
};

// The combo that stands in for the value fields of a type, if any.
enum class ValueChooser {
    None,
    Colour,            // the colour names; cc is the colour index
    Block,             // an Axe-Fx III/FM3 block; cc is its id
    BlockChannel,      // a block (cc) and an Axe-Fx III/FM3 channel (ch)
    BlockBlockChannel, // a block (cc) and a block channel (ch)
    Looper,            // a looper action of the type's device family (cc)
    Stomp,             // a Kemper stomp (cc)
};

// What a command row shows for a command type: which value fields, their captions and arrow ranges, and
// the chooser that replaces them. One table for the rows that edit a command and for every place that
// puts a command into words.
struct CommandShape {
    ValueShow cc = ValueShow::Shown;
    const char* ccCaption = "cc";
    int ccMax = 127;
    ValueShow ch = ValueShow::Shown;
    const char* chCaption = "ch";
    int chMax = 16;
    ValueChooser chooser = ValueChooser::None;
};

// The shape of a command type on a pane row, or on an RZ-2x row (isrz2x), which shows no looper chooser
// and no colour field. A code that no constant names gets the default shape: "cc" 0..127 and "ch" 0..16.
CommandShape commandShape(int type, bool isrz2x);

} // namespace kq
