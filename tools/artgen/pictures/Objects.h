// The art of the 128 puzzle objects: one recipe per (set, name), drawn fitted into a box.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/Job.h"
#include "core/Raster.h"

namespace artgen::pictures {

// The object of picture (set, name), on a transparent background, fitted (proportions kept) and centred in a
// w x h box. Throws std::out_of_range for a pair that has no recipe.
Surface drawObject(const Context& ctx, int set, const std::string& name, int w, int h);

// The object's natural width / height ratio, so a caller can size the box it asks for.
double objectRatio(const Context& ctx, int set, const std::string& name);

// Whether (set, name) has a recipe.
bool hasObject(int set, const std::string& name);

// Every (set, name) that has a recipe, set by set in catalogue order.
struct ObjectKey {
    int set;
    std::string name;
};
std::vector<ObjectKey> allObjects();

// Contact sheets for looking at the art: every object with its set and name on a grid, `perSheet`
// objects a sheet, written as pictures_objects_<k>.png into `dir`. Returns the files written.
std::vector<std::filesystem::path> writeObjectSheets(const Context& ctx, const std::filesystem::path& dir,
                                                     int perSheet = 48);

}  // namespace artgen::pictures
