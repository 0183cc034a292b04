#pragma once

// Every kind of display control, for the code that builds or walks all of
// them (the board, the script layer).
#include "display/window/AnimationControl.h"
#include "display/window/ButtonControl.h"
#include "display/window/ComboBoxControl.h"
#include "display/window/DataGridControl.h"
#include "display/window/ImageControl.h"
#include "display/window/LabelControl.h"
#include "display/window/LineControl.h"
#include "display/window/PlaceholderControl.h"
#include "display/window/ShapeControl.h"
#include "display/window/TextBoxControl.h"
#include "display/window/TimerControl.h"

namespace qarn {} // namespace qarn
