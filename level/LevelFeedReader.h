// Reads the catalogue's list feed: an Atom feed of a spreadsheet, one entry per level, each
// row's cells as "gsx:" elements. The reader walks the document node by node and, at each node,
// tries the columns in a fixed order; a column missing from a row keeps the previous row's
// value, and "gsx:levelposition" closes a row into a record.
#pragma once

#include <string>
#include <vector>

namespace pb {

class LevelInfo;

class LevelFeedReader {
public:
    // Appends the feed's records to `records` until it holds maxRecords, and answers the feed
    // stamp (the first non-empty "updated" element; empty when there is none). Throws XmlError
    // on a malformed document and LevelParseError on a row that does not make a record; the
    // records read before the failure stay in `records`.
    static std::string Read(const std::string& text, std::vector<LevelInfo>& records, size_t maxRecords = 100);
};

}  // namespace pb
