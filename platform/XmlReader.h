// A forward-only XML pull reader: one node at a time in document order, as the catalogue feed
// is read. Names are the qualified names as written ("gsx:levelid"), prefix included. The
// reader never fetches anything from the network and never expands entities a document
// declares for itself.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace pb {

// A document that is not well-formed, or an element read as text that holds elements.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class XmlReader {
public:
    enum class NodeType { None, Element, EndElement, Text, Whitespace, Other };

    explicit XmlReader(std::string text);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Steps to the next node; false at the end of the document. Throws XmlError.
    bool Read();
    bool AtEnd() const;
    NodeType Type() const;
    // The qualified name of an element (empty for other nodes).
    std::string Name() const;
    // True on the start tag of an element with exactly this qualified name.
    bool IsStartElement(const std::string& name) const;
    // On a start tag: the element's text, and the reader moves to the node that follows its end
    // tag. Throws XmlError when the element holds other elements or the document breaks.
    std::string ReadElementContentAsString();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pb
