/*
 * Plays an animated image in a widget. Setting a path decodes every frame and its delay up front.
 * A single-shot timer then shows the next frame after the current frame's delay, nextFrame
 * restarts it, and painting stretches the current frame over the widget.
 */
#include "display/window/AnimationControl.h"

#include <QImageReader>
#include <QPainter>
#include <QTimer>

namespace qarn {

AnimationControl::AnimationControl(QWidget* parent)
    : DisplayControl(parent), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &AnimationControl::nextFrame);
}

void AnimationControl::setRutaAnimacion(const QString& path) {
    // Stopping first keeps a pending timeout from running nextFrame on the cleared frame list.
    Stop();
    path_ = path;
    frames_.clear();
    delays_.clear();
    current_ = 0;
    if (!path.isEmpty()) {
        QImageReader reader(path);
        for (QImage image = reader.read(); !image.isNull(); image = reader.read()) {
            frames_.push_back(QPixmap::fromImage(image));
            // A frame without a positive delay is shown for 100 ms.
            delays_.push_back(reader.nextImageDelay() > 0 ? reader.nextImageDelay() : 100);
            if (!reader.canRead()) break;
        }
    }
    update();
    if (autoRun_) Play();
}

void AnimationControl::setAutoRun(bool v) {
    autoRun_ = v;
    if (v) Play();
}

void AnimationControl::Play() {
    // With fewer than two frames the timer never starts, and a running timer is left alone so its
    // delay does not start over.
    if (frames_.size() > 1 && !timer_->isActive()) timer_->start(delays_[size_t(current_)]);
}

void AnimationControl::Stop() {
    timer_->stop();
}
bool AnimationControl::isPlaying() const {
    return timer_->isActive();
}

void AnimationControl::nextFrame() {
    // The index wraps to the first frame: with three frames, index 2 becomes 0.
    current_ = (current_ + 1) % int(frames_.size());
    update();
    timer_->start(delays_[size_t(current_)]);
}

void AnimationControl::paintEvent(QPaintEvent*) {
    if (frames_.empty()) return;
    QPainter p(this);
    p.drawPixmap(rect(), frames_[size_t(current_)]);
}

} // namespace qarn
