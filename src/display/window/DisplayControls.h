#pragma once

// The controls of display objects. Each exposes, as properties, the names
// display code uses, in board pixels and 0x00BBGGRR colours, so scripts can
// be handed them unchanged. Geometry is kept unrounded (as singles) and only
// rounded when it reaches the widget, so scaling back and forth drifts as
// little as it can.
#include "display/window/AnimationControl.h"
#include "display/window/ButtonControl.h"
#include "display/window/ComboBoxControl.h"
#include "display/window/ImageControl.h"
#include "display/window/LabelControl.h"
#include "display/window/LineControl.h"
#include "display/window/PlaceholderControl.h"
#include "display/window/ShapeControl.h"
#include "display/window/TextBoxControl.h"
#include "display/window/TimerControl.h"
