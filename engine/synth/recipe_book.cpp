/*
 * Collects the recipes of a folder tree by name and renders them on request. LoadFolder gathers
 * the files, sorts them and loads each one, reporting failures without giving up on the rest. Find
 * looks a recipe up, and Render builds on it.
 */
#include <algorithm>
#include <system_error>

#include "engine/synth/synth.h"

namespace engine::synth {

bool RecipeBook::LoadFolder(const std::filesystem::path& folder, std::vector<std::string>* errors) {
  auto report = [&](const std::string& message) {
    if (errors != nullptr) errors->push_back(message);
  };
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    report(folder.string() + ": not a folder");
    return false;
  }
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  }
  // A walk that breaks off makes the result false, but the files found before the error are still
  // loaded.
  if (ec) report(folder.string() + ": " + ec.message());
  std::sort(files.begin(), files.end());  // the same file wins a name clash on every system
  bool ok = !ec;
  for (const auto& file : files) {
    std::string error;
    std::optional<Recipe> recipe = LoadRecipeFile(file, &error);
    if (!recipe) {
      report(error);
      ok = false;
      continue;
    }
    std::string name = recipe->name;
    // The recipe loaded first keeps the name, including one from an earlier LoadFolder call. False
    // thus means that something was refused, not that nothing was loaded.
    if (recipes_.count(name) != 0) {
      report(file.string() + ": another recipe is already named '" + name + "'");
      ok = false;
      continue;
    }
    recipes_.emplace(std::move(name), std::move(*recipe));
  }
  return ok;
}

std::vector<std::string> RecipeBook::names() const {
  std::vector<std::string> result;
  result.reserve(recipes_.size());
  for (const auto& [name, recipe] : recipes_) result.push_back(name);
  return result;
}

const Recipe* RecipeBook::Find(std::string_view name) const {
  auto it = recipes_.find(name);
  return it == recipes_.end() ? nullptr : &it->second;
}

std::optional<Pcm> RecipeBook::Render(std::string_view name, std::string* error, const RenderOptions& options) const {
  const Recipe* recipe = Find(name);
  if (recipe == nullptr) {
    if (error != nullptr) *error = "no sound recipe named '" + std::string(name) + "'";
    return std::nullopt;
  }
  // The namespace is needed: inside the class, plain Render would find the member function and not
  // the free one.
  return synth::Render(*recipe, options, error);
}

}  // namespace engine::synth
