// The script driver: reads commands line by line, acts on a Rig and an Application, writes JSON lines.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Run.h"
#include "engine/headless/Rig.h"

namespace engine::headless {

class Driver {
  public:
    // Starts echoing the rig's log, link and sound lines to `out`.
    Driver(Rig& rig, Application& app, std::ostream& out);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // One command; blank lines and lines starting with '#' do nothing. A malformed command writes an
    // error line.
    void runLine(const std::string& line);
    // Every line until the end of input.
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
