#pragma once

#include "PlantModel.h"

#include <QString>

// Reads a plant description (see README.md in this folder) into the model.
// Answers an error text naming the line, or empty on success.
QString ReadPlantFile(const QString& path, PlantModel& plant);
QString ParsePlantText(const QString& text, PlantModel& plant);
