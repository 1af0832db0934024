// Catalogue feeds for the tests: the fixtures under tests/data/catalogue and feeds made here.
#pragma once

#include <string>

#include "tests/support/ReadFile.h"

namespace pb::test {

inline std::string CatalogueFixture(const std::string& name) {
    return ReadFile(std::string(PUSHBALL_TEST_DATA) + "/catalogue/" + name);
}

inline std::string CatalogueFixturePath(const std::string& name) {
    return std::string(PUSHBALL_TEST_DATA) + "/catalogue/" + name;
}

// The plain source of the shipped resource "Levels".
inline std::string ShippedFeedSource() {
    return ReadFile(std::string(PUSHBALL_TEST_DATA) + "/../../assets/catalogue/Levels.feed.xml");
}

// A feed of `rows` levels titled "<prefix> 0", "<prefix> 1", ..., each with its own grid.
inline std::string MakeFeed(const std::string& stamp, int rows, const std::string& prefix = "Made") {
    std::ostringstream feed;
    feed << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<feed xmlns=\"http://www.w3.org/2005/Atom\" "
            "xmlns:gsx=\"http://schemas.google.com/spreadsheets/2006/extended\">\n"
         << "  <updated>" << stamp << "</updated>\n";
    for (int i = 0; i < rows; ++i) {
        feed << "  <entry>\n    <updated>" << stamp << "</updated>\n"
             << "    <gsx:levelid>" << prefix << " " << i << "</gsx:levelid>\n    <gsx:leveldata>";
        for (int cell = 0; cell < 64; ++cell) feed << (cell == i % 64 ? 220 : cell == 63 - i % 64 ? 300 : 210) << ' ';
        feed << "</gsx:leveldata>\n    <gsx:checksum>sum" << i << "</gsx:checksum>\n"
             << "    <gsx:owner>owner</gsx:owner>\n    <gsx:type>t</gsx:type>\n"
             << "    <gsx:moves>" << i + 1 << "</gsx:moves>\n    <gsx:time>t" << i << "</gsx:time>\n"
             << "    <gsx:table>x</gsx:table>\n    <gsx:levelposition>" << i << "</gsx:levelposition>\n  </entry>\n";
    }
    feed << "</feed>\n";
    return feed.str();
}

}  // namespace pb::test
