#pragma once

#include <QLabel>
#include <QPixmap>

namespace tavrix {

// The small picture beside a text box that steps through a ring of twelve
// images while the user types: each typed character one forward, a full stop
// or Backspace one back, round the ring both ways. Nothing shows until the
// first key; that key shows image 1.
class TypingRing : public QLabel {
    Q_OBJECT
public:
    static constexpr int Images = 12;

    explicit TypingRing(QWidget* parent = nullptr);

    // Watches the keys typed into the box.
    void watch(QWidget* box);

    int image() const { return image_; } // 1 to 12; 0 while nothing shows
    void forward();
    void back();
    void reset(); // nothing shows again

    // Image n (1 to 12) of the ring, drawn rather than loaded from files.
    static QPixmap drawImage(int n);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showImage(int n);

    int image_ = 0;
};

} // namespace tavrix
