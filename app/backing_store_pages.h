#pragma once
// The first paint of the window writes every pixel of its backing store, memory new
// to the process (shared with the display server): each of its pages is a page fault
// there, over a thousand for a screen-sized window, which the paint otherwise takes
// one after the other. Made present beforehand on a thread of its own, from the
// store's end, while the window waits for the display to show it and then paints
// from its top, most of them cost the paint nothing. The store is sized to the
// window once it is shown, as its first paint would size it; making pages present
// changes nothing in them. The window resized meanwhile stops the thread (the store
// is then made anew at the paint).
#include <QObject>
#include <atomic>
#include <thread>

class QWidget;

class BackingStorePages : public QObject {
  public:
    // `window` is shown and not yet painted; it outlives this.
    explicit BackingStorePages(QWidget& window);
    ~BackingStorePages() override;  // waits for the thread's end

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
