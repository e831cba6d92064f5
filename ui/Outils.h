#pragma once

// The own buttons, panels and value displays from which the windows are built, with the gradient
// fill that they paint.
#include "Alignement.h"
#include "Degrade.h"
#include "FlatBitBtn.h"
#include "FocusBtn.h"
#include "Fond.h"
#include "SelectPopup.h"
#include "ZoneTexte.h"
