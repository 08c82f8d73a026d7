#include "schedmgr/NetworkState.h"

#include <QNetworkInformation>

TSystemNetwork::TSystemNetwork(QObject *parent)
    : QObject(parent)
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return; // no network service: always online
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this] {
                if (m_changed)
                    m_changed();
            });
}

bool TSystemNetwork::Online() const
{
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return true;
    const QNetworkInformation::Reachability reach = info->reachability();
    return reach == QNetworkInformation::Reachability::Online ||
           reach == QNetworkInformation::Reachability::Unknown;
}
