#pragma once
// What a canvas keeps for itself between drawings: the records and snapshots kept for reuse, spare
// memory for the image, and the Qt font built from its TFont. Apart from canvas.h so that what
// includes the canvas does not bring in Qt's font metrics.

#include "platform/canvas/recording_p.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace canvas_detail {

struct CanvasStore {
    // Records and snapshots kept for reuse, and memory for the image when a snapshot still holds
    // the old one: painting the same picture again allocates nothing.
    std::vector<std::shared_ptr<Recording>> recordings;
    std::vector<std::shared_ptr<Snapshot>> snapshots;
    QImage spare;

    // The Qt font built from the canvas's Font, rebuilt when Font changes.
    struct FontCache {
        QString name;
        int height = 0;
        unsigned style = 0;
        QFont font;
        QString key;
        std::optional<QFontMetrics> metrics;
        std::optional<QFontMetricsF> metricsF;
    };
    FontCache font;
};

}  // namespace canvas_detail
