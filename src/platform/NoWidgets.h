// Force-included into every model file (zarnik_core). Defining the QtWidgets global header's
// guard first leaves the widget export macros undefined, so any widget header included by a
// model file stops the build. Windows belong under a subsystem's ui/ folder.
#pragma once
#define QTWIDGETSGLOBAL_H
#define ZARNIK_MODEL_CODE 1
