// The game on stand-in assets for the settings and info screens, with the places a finger taps on them and
// a way to drive it through the headless driver's own commands.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/GameFixture.h"
#include "engine/headless/Driver.h"

namespace testing_support {

// Where taps land: each point lies inside the object of that name (the stand-ins have the real sizes).
namespace at {
struct Point {
    double x, y;
};
constexpr Point mainSettings{1180, 40}, mainInfo{60, 60};
constexpr Point back{1220, 50};
constexpr Point sound{1000, 150}, music{1000, 360}, effects{1000, 560}, difficulty{300, 400};
constexpr Point next{1150, 700}, previous{100, 700}, storeLink{350, 740}, moreGames{900, 740};
}  // namespace at

class MenuScreens : public GameFixture {
  protected:
    MenuScreens() {
        const auto& dir = assets_.path();
        writeBox(dir / "settBack.jpg", 64, 40, 40, 140, 200);
        writeBox(dir / "settOnOff1.png", 250, 180, 60, 200, 90);
        writeBox(dir / "settOnOff2.png", 250, 180, 200, 60, 60);
        writeBox(dir / "settDiff1.png", 420, 300, 60, 200, 90);
        writeBox(dir / "settDiff2.png", 420, 300, 200, 60, 60);
        for (int n = 1; n <= 3; ++n) {
            writeBox(dir / ("settRyba" + std::to_string(n) + ".png"), 112, 78, 250, 160, 40);
        }
        writeBox(dir / "infoPozadi1.jpg", 64, 40, 150, 210, 250);
        writeBox(dir / "infoPozadi2.jpg", 64, 40, 250, 210, 150);
        for (const char* stem : {"infoZpet", "infoDalsi"}) {
            writeBox(dir / (std::string(stem) + "1.png"), 180, 150);
            writeBox(dir / (std::string(stem) + "2.png"), 180, 150, 100, 60, 20);
        }
        writeBox(dir / "moreGames1.png", 280, 95);
        writeBox(dir / "moreGames2.png", 280, 95, 100, 60, 20);
    }

    void tap(at::Point p) { GameFixture::tap(p.x, p.y); }
    void touch(engine::TouchPhase phase, at::Point p, int id = 1) {
        rig_->engine().injectTouch(phase, p.x, p.y, id);
    }
    // Runs driver commands, one a line, and returns the JSON lines they write.
    std::vector<nlohmann::json> drive(const std::string& script) {
        std::ostringstream out;
        {
            engine::headless::Driver driver(*rig_, *game_, out);
            std::istringstream in(script);
            driver.run(in);
        }
        std::vector<nlohmann::json> lines;
        std::istringstream written(out.str());
        for (std::string line; std::getline(written, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    static std::vector<nlohmann::json> ofKind(const std::vector<nlohmann::json>& lines,
                                              const std::string& kind) {
        std::vector<nlohmann::json> out;
        for (const auto& l : lines) {
            if (l["kind"] == kind) {
                out.push_back(l);
            }
        }
        return out;
    }
    // The objects of a layer in a dump line.
    static nlohmann::json objects(const nlohmann::json& dumpLine, const std::string& layerName) {
        for (const auto& l : dumpLine["layers"]) {
            if (l["name"] == layerName) {
                return l["objects"];
            }
        }
        return nullptr;
    }
    int musicPlays() const {
        int plays = 0;
        for (const auto& ev : rig_->soundEvents()) {
            plays += ev.event == "play" && ev.channel == app::Sounds::musicChannel;
        }
        return plays;
    }
};

}  // namespace testing_support
