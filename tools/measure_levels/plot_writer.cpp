/*
 * Draws the level figures as one SVG text: a bar per level for the win rate on the left axis and a
 * line with dots for the average time on the right. Small helpers each return one element as a
 * string, and DifficultyPlot appends them in painting order, since later elements cover earlier
 * ones. WinY and a matching lambda for seconds map values to heights in the same panel, and
 * TimeAxisTop picks the end of the time axis so that both scales share their grid lines.
 */
#include "tools/measure_levels/plot_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace measure {
namespace {

// The picture, in SVG user units.
constexpr double kWidth = 1000, kHeight = 540;
// The panel inside the picture, 848 units wide and 360 high. SVG's y grows downwards, so kTop is
// the smaller number and a higher value gets a smaller y.
constexpr double kLeft = 76, kRight = 924, kTop = 96, kBottom = 456;
constexpr int kGridSteps = 5;  // 20 % each

// The game's dusk palette: lake teal, lantern gold, violet shadow, warm cream.
constexpr const char* kSkyTop = "#1d1d38";
constexpr const char* kSkyBottom = "#12384c";
constexpr const char* kPanel = "#0d151c";
constexpr const char* kGrid = "#8fd0e0";
constexpr const char* kCream = "#fff6e8";
constexpr const char* kTealLight = "#8fd8f0";
constexpr const char* kTealDeep = "#2a6a7a";
constexpr const char* kEmberLight = "#ffb060";
constexpr const char* kEmberDeep = "#e8402a";
constexpr const char* kLantern = "#ffc85a";
constexpr const char* kViolet = "#5a2ca0";
constexpr const char* kLeaf = "#46cc76";
constexpr const char* kFont = "DejaVu Sans, Verdana, sans-serif";

// One decimal is enough for positions in a picture 1000 units wide. The decimal mark must be a
// point, as the default C locale gives, because a comma separates coordinates in SVG.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f", value);
  return text;
}

// The time axis steps are whole seconds.
std::string Whole(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.0f", value);
  return text;
}

// Neither `text` nor `attributes` is escaped, so callers must pass text without markup characters
// such as < or &. The calls in this file pass fixed wording and numbers.
std::string Text(double x, double y, const std::string& text, const std::string& attributes) {
  return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" " + attributes + ">" + text + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& attributes) {
  return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) +
         "\" " + attributes + "/>\n";
}

std::string Rect(double x, double y, double width, double height, const std::string& attributes) {
  return "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) + "\" height=\"" +
         Number(height) + "\" " + attributes + "/>\n";
}

// A small three-pointed crown centred on (x, y).
std::string Crown(double x, double y, double size) {
  // The corners are in units of `size`, with negative y pointing up. At size 7 around (100, 87)
  // the first corner lands at (93, 91.2) and the middle tip at (100, 81.4).
  const std::array<std::array<double, 2>, 7> points = {
      {{-1, 0.6}, {-1, -0.5}, {-0.5, 0}, {0, -0.8}, {0.5, 0}, {1, -0.5}, {1, 0.6}}};
  std::string path = "<polygon class=\"crown\" points=\"";
  for (const auto& [px, py] : points) path += Number(x + px * size) + "," + Number(y + py * size) + " ";
  // Takes off the space left after the last point.
  path.pop_back();
  return path + "\" fill=\"" + kLantern + "\" stroke=\"" + kSkyTop + "\" stroke-width=\"0.8\"/>\n";
}

// 0 % lies at 456, 40 % at 312, 95 % at 114 and 100 % at 96.
double WinY(double percent) { return kBottom - (kBottom - kTop) * percent / 100.0; }

std::string Legend() {
  std::string legend;
  // `x` is a cursor that runs through the whole legend: each sample is drawn at it, then it moves
  // past the sample, and `label` writes the text and moves on by its estimated width. The order of
  // these statements is therefore the layout. "win rate (%)" has 12 characters and advances it by
  // 79.2 + 22 = 101.2.
  double x = kLeft;
  const double y = 66;
  const auto label = [&](const std::string& text) {
    legend += Text(x, y + 4, text, std::string("font-size=\"12\" fill=\"") + kCream + "\"");
    // DejaVu Sans at 12 units runs about 6.6 units a character.
    x += 6.6 * static_cast<double>(text.size()) + 22;
  };
  // Refers to the gradient by its id, which DifficultyPlot defines in <defs>; renaming one means
  // renaming the other.
  legend += Rect(x, y - 7, 14, 12, "rx=\"2\" fill=\"url(#win)\"");
  x += 20;
  label("win rate (%)");
  legend += Rect(x, y - 7, 14, 12, "rx=\"2\" fill=\"url(#low)\"");
  x += 20;
  label("below 40 %");
  legend += Line(x, y, x + 22, y, std::string("stroke=\"") + kLantern + "\" stroke-width=\"2.5\"");
  legend += "<circle cx=\"" + Number(x + 11) + "\" cy=\"" + Number(y) + "\" r=\"3.2\" fill=\"" + kLantern + "\"/>\n";
  x += 28;
  label("average time (s, right axis)");
  legend += Rect(x, y - 8, 14, 16, std::string("fill=\"") + kViolet + "\" fill-opacity=\"0.7\"");
  legend += Crown(x + 7, y - 1, 5);
  x += 20;
  label("boss level");
  legend += Line(x, y, x + 22, y, std::string("stroke=\"") + kEmberDeep + "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"");
  x += 28;
  label("40 %");
  legend += Line(x, y, x + 22, y, std::string("stroke=\"") + kLeaf + "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"");
  x += 28;
  label("95 %");
  return legend;
}

}  // namespace

// Returns the smallest listed step, times a power of ten where needed, whose five grid steps reach
// `longest`. For 50.63 the step 10 gives only 50, so 15 is taken and the axis ends at 75. Beyond
// 900 the list is tried again ten times larger, so 1000 ends at 1000. For 0 the result is 5, which
// keeps the division in `timeY` away from zero.
double TimeAxisTop(double longest) {
  static constexpr std::array<double, 12> kSteps = {1, 2, 5, 10, 15, 20, 30, 45, 60, 90, 120, 180};
  double scale = 1;
  while (true) {
    for (double step : kSteps) {
      if (step * scale * kGridSteps >= longest) return step * scale * kGridSteps;
    }
    scale *= 10;
  }
}

std::string DifficultyPlot(const std::vector<LevelStats>& levels, int seeds) {
  // At least one slot, so that an empty list still gives a valid picture without a division by
  // zero.
  const size_t count = std::max<size_t>(1, levels.size());
  const double slot = (kRight - kLeft) / static_cast<double>(count);
  // Bars fill 62 % of their slot up to 40 units: with 50 levels a slot is 16.96 wide and the bar
  // about 10.5, while with 10 levels the limit applies.
  const double barWidth = std::min(slot * 0.62, 40.0);
  double longest = 0;
  for (const LevelStats& level : levels) longest = std::max(longest, level.averageSeconds);
  const double timeTop = TimeAxisTop(longest);
  const auto timeY = [&](double seconds) { return kBottom - (kBottom - kTop) * seconds / timeTop; };
  // Places by index in the list, not by level number, so a range such as 20-30 starts at the left
  // edge too.
  const auto centre = [&](size_t i) { return kLeft + slot * (static_cast<double>(i) + 0.5); };

  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(kWidth) + "\" height=\"" + Number(kHeight) +
         "\" viewBox=\"0 0 " + Number(kWidth) + " " + Number(kHeight) + "\" font-family=\"" + kFont + "\">\n";
  // The first piece is wrapped in std::string because two plain character pointers cannot be
  // added.
  svg += std::string("<defs>\n") +
         "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + kSkyTop +
         "\"/><stop offset=\"1\" stop-color=\"" + kSkyBottom + "\"/></linearGradient>\n" +
         "<linearGradient id=\"win\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
         kTealLight + "\"/><stop offset=\"1\" stop-color=\"" + kTealDeep + "\"/></linearGradient>\n" +
         "<linearGradient id=\"low\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
         kEmberLight + "\"/><stop offset=\"1\" stop-color=\"" + kEmberDeep + "\"/></linearGradient>\n" +
         "</defs>\n";
  // The background must come first, as it would cover anything drawn before it.
  svg += Rect(0, 0, kWidth, kHeight, "rx=\"18\" fill=\"url(#sky)\"");
  svg += Text(kLeft, 38,
              "Level difficulty: the built-in player, " + std::to_string(seeds) +
                  (seeds == 1 ? " seed" : " seeds") + " per level",
              std::string("font-size=\"20\" font-weight=\"bold\" fill=\"") + kCream + "\"");
  svg += Legend();
  svg += Rect(kLeft, kTop, kRight - kLeft, kBottom - kTop, std::string("fill=\"") + kPanel + "\" fill-opacity=\"0.45\"");

  // A loop of its own ahead of the grid and bars, so that the boss bands stay behind both.
  for (size_t i = 0; i < levels.size(); ++i) {
    if (!levels[i].boss) continue;
    svg += Rect(kLeft + slot * static_cast<double>(i), kTop, slot, kBottom - kTop,
                std::string("class=\"boss\" fill=\"") + kViolet + "\" fill-opacity=\"0.45\"");
  }

  const std::string gridText = std::string("font-size=\"12\" fill=\"") + kCream + "\" fill-opacity=\"0.85\"";
  // Each line serves both axes: with the time axis ending at 75, step 2 is labelled 40 on the left
  // and 30 on the right. The base line is drawn stronger than the others.
  for (int step = 0; step <= kGridSteps; ++step) {
    const double y = WinY(100.0 * step / kGridSteps);
    svg += Line(kLeft, y, kRight, y,
                std::string("stroke=\"") + kGrid + "\" stroke-opacity=\"" + (step == 0 ? "0.6" : "0.18") + "\"");
    svg += Text(kLeft - 10, y + 4, std::to_string(100 * step / kGridSteps), gridText + " text-anchor=\"end\"");
    svg += Text(kRight + 10, y + 4, Whole(timeTop * step / kGridSteps), gridText + " text-anchor=\"start\"");
  }

  for (size_t i = 0; i < levels.size(); ++i) {
    const LevelStats& level = levels[i];
    const double x = centre(i);
    // A level without results gets no bar at all, while one with only losses gets a bar of height
    // 0.
    if (level.runs > 0) {
      const double top = WinY(level.winRate);
      const bool low = level.winRate < CampaignSummary::kLowWinRate;
      svg += Rect(x - barWidth / 2, top, barWidth, kBottom - top,
                  std::string("class=\"win\" rx=\"2\" fill=\"url(#") + (low ? "low" : "win") + ")\"");
    }
    // The crown sits above the panel and shrinks with the slot: at 50 levels its size is about
    // 6.8, which keeps neighbouring crowns apart.
    if (level.boss) svg += Crown(x, kTop - 9, std::min(7.0, slot * 0.4));
    // Above 30 levels only level 1 and multiples of 5 are labelled, judged by level number, so
    // levels 32-70 show 35, 40 and so on.
    const bool labelled = levels.size() <= 30 || level.level == 1 || level.level % 5 == 0;
    if (labelled) svg += Text(x, kBottom + 20, std::to_string(level.level), gridText + " text-anchor=\"middle\"");
  }

  // Drawn after the bars so that the thresholds stay visible across them. The heights follow the
  // constants of CampaignSummary, but the legend spells out 40 and 95 as text and has to be
  // changed by hand with them.
  svg += Line(kLeft, WinY(CampaignSummary::kLowWinRate), kRight, WinY(CampaignSummary::kLowWinRate),
              std::string("stroke=\"") + kEmberDeep + "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"");
  svg += Line(kLeft, WinY(CampaignSummary::kOpeningWinRate), kRight, WinY(CampaignSummary::kOpeningWinRate),
              std::string("stroke=\"") + kLeaf + "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"");

  std::string points, dots;
  for (size_t i = 0; i < levels.size(); ++i) {
    // A level without results has no average time, so it gets no dot and the line runs straight
    // from its left neighbour to its right one.
    if (levels[i].runs == 0) continue;
    const std::string x = Number(centre(i)), y = Number(timeY(levels[i].averageSeconds));
    points += (points.empty() ? "" : " ") + x + "," + y;
    dots += "<circle class=\"time\" cx=\"" + x + "\" cy=\"" + y + "\" r=\"3.2\" fill=\"" + kLantern + "\" stroke=\"" +
            kSkyTop + "\" stroke-width=\"1\"/>\n";
  }
  if (!points.empty()) {
    svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + kLantern +
           "\" stroke-width=\"2.5\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
  }
  // The dots were gathered separately so that they can be painted on top of the line.
  svg += dots;

  const std::string axisText = std::string("font-size=\"13\" fill=\"") + kCream + "\" text-anchor=\"middle\"";
  svg += Text((kLeft + kRight) / 2, kBottom + 48, "level", axisText);
  // The text is placed at the origin and moved by the transform alone. It thus turns about its own
  // anchor and ends up centred on the panel's middle height, 276; with other coordinates the
  // rotation would swing it away.
  svg += Text(0, 0, "win rate (%)", axisText + " transform=\"translate(28 " + Number((kTop + kBottom) / 2) + ") rotate(-90)\"");
  svg += Text(0, 0, "average time (s)",
              axisText + " transform=\"translate(" + Number(kWidth - 24) + " " + Number((kTop + kBottom) / 2) +
                  ") rotate(90)\"");
  svg += "</svg>\n";
  return svg;
}

}  // namespace measure
