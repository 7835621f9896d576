#pragma once
// The first figure of the start read from its shipped text on another thread, while
// the window is made: its first paint then finds the engine ready (see
// figure/view/read_ahead.h).
class FigureReadingAhead {
  public:
    // Figure k is to be read by Read(); its first use takes what Read() read, waiting
    // for a reading under way (before Read() begins, the element reads the text).
    explicit FigureReadingAhead(int k);
    // After Read() has ended, or when it never runs.
    ~FigureReadingAhead();
    FigureReadingAhead(const FigureReadingAhead&) = delete;
    FigureReadingAhead& operator=(const FigureReadingAhead&) = delete;

    // Reads the figure's text, on any thread; nothing once the figure is taken.
    void Read();
};
