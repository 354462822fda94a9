#pragma once

#include "DataPaths.h"
#include "model/GridLayouts.h"
#include "model/Identity.h"
#include "model/Profile.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

namespace kq {

// Every look-and-place value that differs between the macOS profile and the "windows" profile of every
// other system, plus the build switch v4. The window is built from one of these.
struct UiProfile {
    Profile profile = Profile::Windows;
    bool windows = true;
    bool v4 = false;

    // The window title, also the title of every message box.
    static QString titel() { return QString::fromStdString(kq::titel()); }

    // The family of the window's fonts: Helvetica, or Nimbus Sans where only that is installed.
    static QString helveticaFamily();

    // The drag and drop of grid buttons: the mouse button that drags, in the platform's numbering (the right
    // button is 3 elsewhere and 2 on macOS), and the modifier masks a drop tests (1 Shift, 2 Caps Lock, 4
    // Ctrl).
    int dragbutton = 3;
    int keyctrl = 4;
    int keyshift = 1;
    // A mouse button number of this profile's platform as the toolkit names the button.
    Qt::MouseButton mouseButton(int number) const;

    // Folders, each ending in "/".
    QString path_bin;
    QString path_templates;
    QString path_kq;
    QString path_avr;

    int btnx = 20;
    int btny = 45;
    int EASYPOSX = 0;
    int xpresets = 0;
    QSize windowSize{1230, 700};

    QColor kleur_front{"#EEEEEE"};
    QColor kleur_back{"#000000"};
    QColor kleur_grijs{"#333333"};
    QColor kleur_geel{"#FFCC00"};
    QColor kleur_btn_wit{"#DDDDDD"};
    QColor kleur_btn_front{"#EEEEEE"};
    QColor kleur_btn_back{"#000000"};
    QColor kleur_btn_grijs{"#333333"};
    QColor kleur_btn_geel{"#FFCC00"};

    QFont FONT;
    QFont FONT_BIG;
    QFont FONT_MIDDLE;
    QFont FONT_TMPL;
    QFont FONT_TAB;
    QFont FONT_KNOP;
    QFont FONT_KNOP_ITALIC;
    QFont FONT_KNOP_NR;
    QFont FONT_KNOP_MENU;
    QFont FONT_MODEL;
    QFont FONT_MODEL_SELECTED;
    QFont FONT_DRAGDROP;

    // The display colour of a colour index (colour 7 differs by profile).
    QColor color(int index) const;

    GridPoint presetsOffset() const { return kq::presetsOffset(profile); }

    // Builds the profile with the data folders of paths (by default those of the running program).
    static UiProfile make(Profile profile, bool v4, const DataPaths& paths = DataPaths::locate());
};

} // namespace kq
