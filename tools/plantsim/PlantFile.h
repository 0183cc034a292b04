#pragma once

#include "PlantModel.h"

#include <QString>

namespace plantsim {

// Reads a plant description (see README.md in this folder) into the model.
// Answers an error text naming the line, or empty on success.
QString ReadPlantFile(const QString& path, PlantModel& plant);
QString ParsePlantText(const QString& text, PlantModel& plant);

// Variables from a CSV file: one line per variable, fields separated by ';':
// the name, the 31 fields in slot order, and optionally the kind (const when
// missing). Moving kinds run between "lla" and "hha". A first line starting
// with "name;" is a header.
QString ReadVariablesCsv(const QString& path, PlantModel& plant);
QString ParseVariablesCsv(const QString& text, PlantModel& plant);

} // namespace plantsim
