#pragma once
// Memory whose pages are already present, made on the start's other thread for the
// window's first large images. The first touch of each page of new memory costs the
// process a page fault, some microseconds each on this kind of machine: the picture
// boxes' first images alone take some 300 pages, which the start would otherwise
// fault in one by one while it lays out and writes the texts. Prepared beside the
// start, they cost the start nothing. Pieces are page-aligned; what no image takes is
// given back to the system once the window has painted.
#include <cstddef>

namespace prefaulted {

// Maps `bytes` and touches every page of it, on any thread; once, before the window
// is made (nothing when it was already prepared).
void Prepare(std::size_t bytes);

// A piece of `bytes` (rounded up to whole pages) of the memory prepared, or null when
// it is not ready or what is left is too small.
unsigned char* Take(std::size_t bytes);

// Gives back a piece taken, once it is no longer used.
void GiveBack(unsigned char* piece);

// Gives back what no piece has taken; Take gives nothing afterwards.
void Close();

// What is left to take, in bytes.
std::size_t Left();

}  // namespace prefaulted
