// The host's command line for the strings callers send with SendCommand. A string is read as
// typed and run command by command from the table of commands this host knows. Stricter than
// an interactive command line: an unknown command, or an answer a command cannot use, fails
// with the host's error, and the drawing is left as it stood before that command.
#pragma once

#include "host/model/drawing.h"

#include <string>
#include <string_view>
#include <vector>

namespace dravix::host::commands {

// What the commands need of the document they run in.
class Document {
public:
    virtual ~Document() = default;
    virtual model::Drawing& drawing() = 0;
    // Puts back a drawing kept earlier (undo).
    virtual void replaceDrawing(model::Drawing previous) = 0;
    // The space of the active layout: where selections pick.
    virtual model::SpaceId currentSpace() = 0;
    // The newest entity of the current space that the view shows ("Last" at a selection);
    // kNone when the view shows none.
    virtual model::RecordId lastVisible() = 0;
    // Adds the pieces of an exploded entity to its space and gives them; the entity itself
    // stays. Fails with the host's not-supported error for a kind that does not explode.
    virtual std::vector<model::RecordId> explode(model::RecordId entity) = 0;
    // A new rotated dimension in model space, on the current layer and dimension style.
    virtual model::RecordId addRotatedDimension(const model::Point& ext1, const model::Point& ext2,
                                                const model::Point& dimLine, double rotation) = 0;
};

class CommandLine {
public:
    void run(Document& doc, std::u16string_view text);
    // Undoes up to `steps` of the commands that changed the drawing, newest first; gives how
    // many it undid.
    std::size_t undo(Document& doc, std::size_t steps);
    std::size_t undoDepth() const noexcept { return history_.size(); }

private:
    // The drawing as it stood before each changing command, oldest first. Undo puts the whole
    // drawing back, so it also takes back what the object model changed since that command.
    std::vector<std::string> history_;
};

}  // namespace dravix::host::commands
