#pragma once
// What the engine's tests read from a figure's text.
#include <string>
#include <vector>

// The names of the objects with an attribute line or a free object's line, hidden or not.
inline std::vector<std::string> NamesIn(const std::string& text) {
    std::vector<std::string> names;
    for (const std::string head : {"   Objet dessinable ", "   Objet libre "})
        for (std::size_t at = text.find(head); at != std::string::npos;
             at = text.find(head, at + 1)) {
            const std::size_t start = at + head.size(), comma = text.find(',', start);
            names.push_back(text.substr(start, comma - start));
        }
    return names;
}
