#pragma once

#include "core/IniDocument.h"

#include <QString>
#include <QStringList>

namespace qarn {

// The INI routines every part uses on files. Reading never fails: a missing
// file, section or key gives the default. Writing never leaves a truncated file
// behind (a temporary file replaces the old one), and concurrent writers of one
// file, which several programs of an installation are (the shared monthly log),
// take turns under an advisory lock so that no one's keys are lost. A write that
// fails is silent, as the profile-string functions are.

// The whole file, parsed; an empty document when it cannot be read.
IniDocument ReadIniDocument(const QString& file);

QString ReadIniValue(const QString& file, const QString& section, const QString& key,
                     const QString& defaultValue);
void WriteIniValue(const QString& file, const QString& section, const QString& key,
                   const QString& value);
QStringList ReadIniSectionNames(const QString& file);
// The settings rule of the write-back: reads the key, and writes the default
// into the file when the value read equals it, so that a first run fills the
// file with every setting it used.
QString ReadIniValueWritingDefault(const QString& file, const QString& section, const QString& key,
                                   const QString& defaultValue);

// Writes under `key`, or under the first free "key (n)" when another value
// already holds it; returns the key used, or an empty text when the write failed.
QString AddIniValue(const QString& file, const QString& section, const QString& key,
                    const QString& value);

} // namespace qarn
