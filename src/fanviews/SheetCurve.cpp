#include "fanviews/SheetCurve.h"

#include "catalogue/WorkingTables.h"
#include "platform/WorkFolder.h"

#include <QDir>

namespace zarnik {

namespace {
const QString kRepeat = QStringLiteral("Повторите подбор вентиляторов.");
}

SheetCurveLoad LoadSheetCurve(const QString &fanName)
{
    SheetCurveLoad load;
    const QString path = WorkFolder::filePath(QStringLiteral("RAZMDIAP.db"));
    QString error;
    const std::optional<FanRecord> row = FindAcceptedFan(path, WorkingLayout::General, fanName, &error);
    if (!error.isEmpty()) {
        load.message = error + QLatin1Char('\n') + kRepeat;
        return load;
    }
    if (!row) {
        load.message = QStringLiteral("Вентилятор \"%1\" не найден в рабочей таблице подбора:\n%2\n"
                                      "Рабочая папка очищена или таблица заменена другим подбором. %3")
                           .arg(fanName, QDir::toNativeSeparators(path), kRepeat);
        return load;
    }
    load.curve = row->curve();
    if (load.curve.n < 1) {
        load.message =
            QStringLiteral("В рабочей таблице подбора нет точек характеристики вентилятора \"%1\". %2")
                .arg(fanName, kRepeat);
        return load;
    }
    load.found = true;
    return load;
}

} // namespace zarnik
