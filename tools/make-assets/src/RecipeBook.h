// The picture recipes by name: each draws one picture of the table into a cairo surface.
#pragma once

#include "Painter.h"

#include <map>
#include <string>
#include <vector>

namespace assets {

struct PictureRequest {
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<std::string> args; // the recipe's words after its name

    // Word i, or fallback when there are fewer words.
    const std::string& arg(size_t i, const std::string& fallback) const;
    int intArg(size_t i, int fallback) const;
    // The words from i on, joined by spaces (for labels that are text).
    std::string rest(size_t i) const;
};

using PictureRecipe = void (*)(Painter&, const PictureRequest&);

class RecipeBook {
public:
    // Every recipe of the art files.
    static const RecipeBook& standard();

    void add(const std::string& name, PictureRecipe recipe) { recipes_[name] = recipe; }
    // Null when no recipe has that name.
    PictureRecipe find(const std::string& name) const;

private:
    std::map<std::string, PictureRecipe> recipes_;
};

// Each art file adds its recipes.
void addGarmentArt(RecipeBook& book);
void addPeopleArt(RecipeBook& book);
void addSceneArt(RecipeBook& book);
void addObjectArt(RecipeBook& book);
void addInterfaceArt(RecipeBook& book);
void addIconArt(RecipeBook& book);
void addGateArt(RecipeBook& book);

} // namespace assets
