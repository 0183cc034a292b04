#pragma once

#include <QString>

class QObject;

namespace qarn {

// Interface texts by language, from Lenguaje.ini in the program folder: one
// section per program and language ("<exe>_<code>", the code from
// CONFIG_USING_FLAG/LENGUAJE, "ESP" by default), the window's caption under the
// window's name and each element's caption under "<window>_<element>".
class LanguageTable {
public:
    LanguageTable(const QString& languageFile, const QString& executableName);
    // The installation's table: Lenguaje.ini of the program folder.
    static LanguageTable installed();

    QString section() const { return section_; }
    // The caption for the key, or `current` when the key is missing (an empty
    // value is a caption too).
    QString caption(const QString& key, const QString& current) const;

    // Applies the table to a window and every captioned element under it: the
    // window title, and the caption of labels, buttons, check boxes, group
    // boxes, menus and actions, keyed window name + "_" + element name. All
    // elements of a control array share their object name and so one caption.
    // Elements without a name, and windows of their own inside the window
    // (dialogs, an MDI area's documents), are left alone.
    void apply(QObject* window) const;

private:
    QString file_;
    QString section_;
};

// Applies the installed table to the window, at its load.
void AplicarIdioma(QObject* window);

} // namespace qarn
