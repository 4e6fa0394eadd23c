#pragma once

#include "bench/report.h"

namespace mivra {

/// Opens, paints, drags and hit-tests the dense sheet. It measures memory too, so it has to run first.
void MeasureDenseSheet(const std::wstring& path, double peerSeconds, Table& table);

/// How the time to list a document in the panes grows with its size.
void MeasurePaneGrowth(Table& table);

} // namespace mivra
