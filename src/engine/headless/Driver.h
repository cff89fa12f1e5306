// The script driver: reads commands line by line, acts on a Rig and an Application, writes JSON lines.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Run.h"
#include "engine/headless/Rig.h"

namespace engine::headless {

class Driver {
  public:
    // What one argument of a command must be: a finite number, an integer, a word, or the rest of the line
    // (blanks inside kept; only a command's last argument can be the rest).
    enum class Kind { Number, Integer, Word, Rest };
    struct Param {
        Kind kind;
        // Numbers and integers: the smallest and the largest allowed.
        double least = -std::numeric_limits<double>::infinity();
        double most = std::numeric_limits<double>::infinity();
        // Words: the ones allowed; any word when empty.
        std::vector<std::string> choices = {};
    };
    // A command's arguments once they fit its params.
    struct Arguments {
        std::string line;                // the command's line without the blanks around it
        std::vector<std::string> given;  // as written; a rest argument is its whole text
        std::vector<double> values;      // a number's or an integer's value at its position, else 0
        bool has(std::size_t i) const { return i < given.size(); }
        double number(std::size_t i, double otherwise = 0) const { return has(i) ? values[i] : otherwise; }
        int integer(std::size_t i, int otherwise = 0) const {
            return has(i) ? static_cast<int>(values[i]) : otherwise;
        }
    };
    struct Command {
        std::string name;
        std::string usage;   // the error of a malformed command after "usage: ", and help's first column
        std::string effect;  // what it does, as help says it
        std::vector<Param> params = {};
        std::size_t required = 0;  // how many of the params must be given; the others may follow
        std::function<void(Driver&, const Arguments&)> run;
    };
    // Every command, in the order help lists them.
    static const std::vector<Command>& commands();
    // The longest wait, a day of virtual time, and the most steps of a drag: more would keep the run
    // busy for hours with nothing new to see.
    static constexpr double kMaxWaitMs = 86'400'000;
    static constexpr int kMaxDragSteps = 10'000;
    // The longest line run; a longer one is one error line and is skipped without being held whole.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    // Starts echoing the rig's log, link and sound lines to `out`.
    Driver(Rig& rig, Application& app, std::ostream& out);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // One command; blank lines and lines starting with '#' do nothing. An unknown command or arguments
    // that do not fit its params write an error line and do nothing else.
    void runLine(const std::string& line);
    // Every line until the end of input, read in pieces no longer than kMaxLineBytes.
    void run(std::istream& in);
    // Writes one JSON line stamped with the virtual time.
    void emit(nlohmann::json j);

  private:
    void error(const std::string& line, const std::string& why);
    Rig& rig_;
    Application& app_;
    std::ostream& out_;
};

// Merges `over` into `base`: objects key by key, all else (null included) replaced.
void mergeInto(nlohmann::json& base, const nlohmann::json& over);

}  // namespace engine::headless
