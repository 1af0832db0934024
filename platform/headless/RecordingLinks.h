// Links that go nowhere: each one handed over is remembered, for tests to read.
#pragma once

#include <string>
#include <vector>

#include "platform/Links.h"

namespace pb {

class RecordingLinks : public LinkOpener {
public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace pb
