/*
 * Defines the column tables the editors share; EdColumnsInit puts nothing into them.
 */
#include "instrfiles/edcols.h"

EdColumnTable gEdXCols, gEdYCols;
EdColumnTable gEdStdTypes, gEdStdRbws, gEdStdVbws, gEdStdUnits, gEdStdDetectors, gEdStdFreqModes, gEdStdRefModes;

void EdColumnsInit() {}
