#pragma once
// The Qt headers most of the tree uses, and no more: every target reuses this
// one precompiled header, and a whole-module header (QtCore, QtGui) makes it
// large enough that loading it costs more than it saves. Sources still
// include what they use.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTimer>
#include <QVariant>
#include <QVector>
