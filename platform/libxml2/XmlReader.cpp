// XmlReader on libxml2's xmlTextReader.
#include "platform/XmlReader.h"

#include <libxml/xmlreader.h>

namespace pb {

// Lives behind a pointer so that its addresses stay fixed: libxml2 is handed the text buffer and
// the address of lastError, and both must last as long as the reader.
struct XmlReader::State {
    std::string text;
    xmlTextReaderPtr reader = nullptr;
    bool started = false;
    bool atEnd = false;
    std::string lastError;
};

namespace {

// Keeps libxml2's messages off stderr; the last one explains a failed read.
void RecordError(void* user, const xmlError* error) {
    auto* state = static_cast<std::string*>(user);
    if (error && error->message) {
        *state = error->message;
        while (!state->empty() && (state->back() == '\n' || state->back() == ' ')) state->pop_back();
        if (error->line > 0) *state += " (line " + std::to_string(error->line) + ")";
    }
}

}  // namespace

XmlReader::XmlReader(std::string text) : state_(std::make_unique<State>()) {
    state_->text = std::move(text);
    // No network, no entity expansion, no DTD loading: a document reads only itself.
    state_->reader = xmlReaderForMemory(state_->text.data(), int(state_->text.size()), nullptr, "UTF-8",
                                        XML_PARSE_NONET | XML_PARSE_NOWARNING);
    if (!state_->reader) throw XmlError("cannot start reading the document");
    xmlTextReaderSetStructuredErrorHandler(
        state_->reader,
        [](void* user, xmlErrorPtr error) { RecordError(user, error); }, &state_->lastError);
}

// Runs before state_ is destroyed, so the reader goes while its text and error string still exist.
XmlReader::~XmlReader() { xmlFreeTextReader(state_->reader); }

bool XmlReader::Read() {
    if (state_->atEnd) return false;
    state_->started = true;
    int rc = xmlTextReaderRead(state_->reader);
    if (rc == 1) return true;
    // Set before the throw as well: after a failure further calls return false and Type() gives
    // None, instead of asking a broken reader again.
    state_->atEnd = true;
    if (rc < 0)
        throw XmlError(state_->lastError.empty() ? "the document is not well-formed" : state_->lastError);
    return false;
}

bool XmlReader::AtEnd() const { return state_->atEnd; }

XmlReader::NodeType XmlReader::Type() const {
    // The reader stands on no node before the first Read() or after the last.
    if (!state_->started || state_->atEnd) return NodeType::None;
    switch (xmlTextReaderNodeType(state_->reader)) {
        case XML_READER_TYPE_ELEMENT: return NodeType::Element;
        case XML_READER_TYPE_END_ELEMENT: return NodeType::EndElement;
        case XML_READER_TYPE_TEXT:
        case XML_READER_TYPE_CDATA: return NodeType::Text;
        case XML_READER_TYPE_WHITESPACE:
        case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: return NodeType::Whitespace;
        default: return NodeType::Other;
    }
}

std::string XmlReader::Name() const {
    NodeType type = Type();
    // libxml2 has names such as "#text" for other nodes; callers get an empty string for those.
    if (type != NodeType::Element && type != NodeType::EndElement) return {};
    const xmlChar* name = xmlTextReaderConstName(state_->reader);
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool XmlReader::IsStartElement(const std::string& name) const {
    return Type() == NodeType::Element && Name() == name;
}

// Must be called on a start tag, and leaves the reader on the node after the matching end tag, so
// a caller's loop must not Read() again to step past it. Comments between text pieces are skipped:
// <a>x<!-- c -->y</a> gives "xy".
std::string XmlReader::ReadElementContentAsString() {
    if (Type() != NodeType::Element) throw XmlError("not on an element");
    std::string content;
    // <a/> reports no end tag of its own; waiting for one would run on into the nodes that follow.
    if (xmlTextReaderIsEmptyElement(state_->reader)) {
        Read();
        return content;
    }
    int depth = xmlTextReaderDepth(state_->reader);
    while (Read()) {
        NodeType type = Type();
        if (type == NodeType::Text || type == NodeType::Whitespace) {
            const xmlChar* value = xmlTextReaderConstValue(state_->reader);
            if (value) content += reinterpret_cast<const char*>(value);
        } else if (type == NodeType::Element) {
            // Name() still sees the inner element here, so the message names the child and not the
            // element being read.
            throw XmlError("element " + Name() + " inside a text element");
        } else if (type == NodeType::EndElement && xmlTextReaderDepth(state_->reader) == depth) {
            Read();
            return content;
        }
    }
    throw XmlError("the document ends inside an element");
}

}  // namespace pb
