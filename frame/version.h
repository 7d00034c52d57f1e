// The product's name and version, with nothing else around them: the build
// draws them into the splash picture before the program is linked
// (app/fmlogobake.cpp), so they must be readable without the program.
#pragma once

constexpr const char kProjProductName[] = "Orvista";
constexpr const char kProjVersionText[] = "14.2.0";
