// Option parsing.
#include "app/Options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace bk {

// Turns the command line into an Options value, reading it from left to right and stopping with a
// message at the first argument it cannot use. An option with a value consumes the argument after
// it, and a repeated option overwrites the earlier value. Combinations are checked only after the
// loop, so the order of the options does not matter. Failures write through the error pointer
// without testing it, so callers must pass a real string.
const char* UsageText() {
  return "usage: brakkenfall [--headless | --offscreen [--draw-every-frame]] [--script FILE] [--demo]\n"
         "                   [--profile PATH] [--seed N] [--scene NAME]\n"
         "                   [--size WxH] [--render-scale F] [--safe-area LEFT,TOP,RIGHT,BOTTOM]\n"
         "                   [--fullscreen] [--verbose]\n"
         "                   [--record FILE | --replay FILE] [--trace-state FILE] [--monkey SECONDS]\n"
         "  With no options the game opens its window (or plays the demo headless when\n"
         "  there is no display).\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Holds i by reference, so taking a value also moves the loop past it. The next argument is
    // taken as it stands: "--script --demo" names a file "--demo".
    auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= argc) {
        *error = a + " needs " + what;
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--offscreen") {
      o.offscreen = true;
    } else if (a == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--script") {
      auto v = value("a file");
      if (!v) return std::nullopt;
      o.script = *v;
    } else if (a == "--profile") {
      auto v = value("a path");
      if (!v) return std::nullopt;
      o.profile = *v;
    } else if (a == "--scene") {
      auto v = value("a scene name");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (a == "--record" || a == "--replay" || a == "--trace-state") {
      auto v = value("a file");
      if (!v) return std::nullopt;
      (a == "--record" ? o.record : a == "--replay" ? o.replay : o.traceState) = *v;
    } else if (a == "--monkey") {
      auto v = value("seconds");
      if (!v) return std::nullopt;
      char* end = nullptr;
      const double s = std::strtod(v->c_str(), &end);
      // strtod stops at the first character it cannot use, so "10s" leaves *end set and is
      // refused. The range is written as a negated test because NaN fails every comparison and
      // would slip through "s <= 0 || s > 86400".
      if (v->empty() || *end || !(s > 0 && s <= 86400)) {
        *error = "--monkey needs seconds from 0 to 86400, got '" + *v + "'";
        return std::nullopt;
      }
      o.monkey = s;
    } else if (a == "--render-scale") {
      auto v = value("a share from 0.5 to 1");
      if (!v) return std::nullopt;
      char* end = nullptr;
      const double f = std::strtod(v->c_str(), &end);
      // Both ends are accepted, and NaN is refused by the negated test. The default of 0 cannot be
      // given here, so it keeps its meaning of "not set".
      if (v->empty() || *end || !(f >= 0.5 && f <= 1)) {
        *error = "--render-scale needs a share from 0.5 to 1, got '" + *v + "'";
        return std::nullopt;
      }
      o.renderScale = static_cast<float>(f);
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
      char* end = nullptr;
      // strtoull sets errno on overflow but does not clear it on success; an old ERANGE would
      // refuse a good number.
      errno = 0;
      const unsigned long long n = std::strtoull(v->c_str(), &end, 10);
      // The sign needs its own test, since strtoull accepts "-1" and wraps it to the largest
      // value.
      if (v->empty() || *end || errno == ERANGE || (*v)[0] == '-') {
        *error = "--seed needs a non-negative integer, got '" + *v + "'";
        return std::nullopt;
      }
      o.seed = n;
      // Tells "--seed 0" from no seed at all, as both leave seed at 0.
      o.seedGiven = true;
    } else if (a == "--size") {
      auto v = value("WxH");
      if (!v) return std::nullopt;
      int w = 0, h = 0;
      char x = 0, rest = 0;
      // The last %c is there to stay unfilled: "800x600" fills three fields, while "800x600a"
      // fills four and is refused.
      if (std::sscanf(v->c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 320 ||
          h < 240 || w > 16384 || h > 16384) {
        *error = "--size needs WxH between 320x240 and 16384x16384, got '" + *v + "'";
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--safe-area") {
      auto v = value("LEFT,TOP,RIGHT,BOTTOM");
      if (!v) return std::nullopt;
      int l = 0, t = 0, r = 0, b = 0;
      char rest = 0;
      // Exactly four fields must be filled, as in "0,40,0,0"; a fifth means text after the last
      // number.
      if (std::sscanf(v->c_str(), "%d,%d,%d,%d%c", &l, &t, &r, &b, &rest) != 4 || l < 0 || t < 0 || r < 0 ||
          b < 0 || l > 4096 || t > 4096 || r > 4096 || b > 4096) {
        *error = "--safe-area needs four pixel counts from 0 to 4096, LEFT,TOP,RIGHT,BOTTOM, got '" + *v + "'";
        return std::nullopt;
      }
      o.safeAreaGiven = true;
      o.safeLeft = l;
      o.safeTop = t;
      o.safeRight = r;
      o.safeBottom = b;
    } else {
      *error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (!o.record.empty() && !o.replay.empty()) {
    *error = "--record and --replay exclude each other";
    return std::nullopt;
  }
  // monkey > 0 is enough to tell that the option was given, because parsing refuses 0.
  if (!o.replay.empty() && (!o.script.empty() || o.demo || o.monkey > 0)) {
    *error = "--replay plays the recording's own commands; it takes no --script, --demo or --monkey";
    return std::nullopt;
  }
  if (o.headless && o.offscreen) {
    *error = "--headless and --offscreen exclude each other";
    return std::nullopt;
  }
  return o;
}

}  // namespace bk
