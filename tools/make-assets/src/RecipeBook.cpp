/*
 * Keeps the named drawing functions in one shared map and reads the word arguments passed to them.
 */
#include "RecipeBook.h"

#include <cstdlib>

namespace assets {

const std::string& PictureRequest::arg(size_t i, const std::string& fallback) const
{
    return i < args.size() ? args[i] : fallback;
}

int PictureRequest::intArg(size_t i, int fallback) const
{
    // atoi gives 0 for a word that is not a number; the fallback serves just a missing word.
    return i < args.size() ? std::atoi(args[i].c_str()) : fallback;
}

std::string PictureRequest::rest(size_t i) const
{
    std::string s;
    for (; i < args.size(); ++i) {
        if (!s.empty()) s += ' ';
        s += args[i];
    }
    return s;
}

const RecipeBook& RecipeBook::standard()
{
    // Built on the first call and shared afterwards; C++ makes this initialisation run once even
    // with several threads.
    static const RecipeBook book = [] {
        RecipeBook b;
        addGarmentArt(b);
        addPeopleArt(b);
        addSceneArt(b);
        addObjectArt(b);
        addInterfaceArt(b);
        addIconArt(b);
        addGateArt(b);
        return b;
    }();
    return book;
}

PictureRecipe RecipeBook::find(const std::string& name) const
{
    auto it = recipes_.find(name);
    return it == recipes_.end() ? nullptr : it->second;
}

} // namespace assets
