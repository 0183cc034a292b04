#pragma once

#include "display/window/DisplayControl.h"

#include <QPixmap>
#include <vector>

class QTimer;

namespace qarn {

// A small player of its own: the frames of the animation file (any format
// with several images Qt reads, such as GIF), shown in turn while it plays.
class AnimationControl : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(QString RutaAnimacion READ RutaAnimacion WRITE setRutaAnimacion)
    Q_PROPERTY(bool AutoRun READ AutoRun WRITE setAutoRun)
    Q_PROPERTY(int FrameCount READ FrameCount)
    Q_PROPERTY(int CurrentFrame READ CurrentFrame)
public:
    explicit AnimationControl(QWidget* parent = nullptr);
    QString RutaAnimacion() const { return path_; }
    void setRutaAnimacion(const QString& path);
    bool AutoRun() const { return autoRun_; }
    void setAutoRun(bool v);
    int FrameCount() const { return int(frames_.size()); }
    int CurrentFrame() const { return current_; }
    Q_INVOKABLE void Play();
    Q_INVOKABLE void Stop();
    bool isPlaying() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void nextFrame();
    QString path_;
    std::vector<QPixmap> frames_;
    std::vector<int> delays_;
    int current_ = 0;
    bool autoRun_ = false;
    QTimer* timer_;
};

} // namespace qarn
