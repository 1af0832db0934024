#include "level/LevelFeedReader.h"

#include "level/LevelInfo.h"
#include "platform/XmlReader.h"

namespace pb {

std::string LevelFeedReader::Read(const std::string& text, std::vector<LevelInfo>& records, size_t maxRecords) {
    XmlReader reader(text);
    std::string stamp;
    // Not cleared between rows: a missing column takes the value of the row before.
    std::string title, grid, checksum, owner, moves, time;

    // Each check that matches moves the reader past its element, and the later checks look at
    // the node that follows. So cells written back to back are read in one pass as long as
    // they come in this order; one that follows a cell of a later column waits for the next
    // step, which starts inside it and passes it over. Feeds list the columns in this order.
    while (records.size() < maxRecords && reader.Read()) {
        if (stamp.empty() && reader.IsStartElement("updated")) stamp = reader.ReadElementContentAsString();
        if (reader.IsStartElement("gsx:levelid")) title = reader.ReadElementContentAsString();
        if (reader.IsStartElement("gsx:leveldata")) grid = reader.ReadElementContentAsString();
        if (reader.IsStartElement("gsx:checksum")) checksum = reader.ReadElementContentAsString();
        if (reader.IsStartElement("gsx:owner")) owner = reader.ReadElementContentAsString();
        if (reader.IsStartElement("gsx:type")) reader.ReadElementContentAsString();
        if (reader.IsStartElement("gsx:moves")) moves = reader.ReadElementContentAsString();
        if (reader.IsStartElement("gsx:time")) time = reader.ReadElementContentAsString();
        if (reader.IsStartElement("gsx:table")) reader.ReadElementContentAsString();
        if (reader.IsStartElement("gsx:levelposition")) {
            reader.ReadElementContentAsString();
            records.emplace_back(title, grid, checksum, owner, "Spreadsheets", moves, time, "0");
        }
    }
    return stamp;
}

}  // namespace pb
