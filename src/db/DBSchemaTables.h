#pragma once

#include <vector>

// The schema of localDataNew.db as data: the tables in the order the opening
// creates them, their indexes, the columns later versions added, and the id
// columns of the oldest files. The plug-ins that share the file rely on
// exactly these names and columns.
namespace DBSchemaTables {

struct TableData
{
    const char *name;
    const char *columns; // the column text that follows the name
};

struct IndexData
{
    const char *name;
    const char *table;
    const char *columns;
};

// A column that older files lack, with the definition it is added with.
struct AddedColumnData
{
    const char *table;
    const char *column;
    const char *definition;
};

enum class IdSuffix { User, Group };

struct IdColumnData
{
    const char *column;
    IdSuffix suffix;
};

// One rewrite of the old ids: the suffix removed from each column of a table.
struct IdMigrationData
{
    const char *table;
    std::vector<IdColumnData> columns;
    const char *failureText; // logged with the driver's text when it fails
};

const char *loginInfoTableName();
const char *msgRecordTableName();
// The columns of a message table, as the table list writes them.
const char *messageColumns();

const std::vector<TableData> &tables();
const std::vector<IndexData> &indexes();
const std::vector<AddedColumnData> &addedColumns();
const std::vector<IdMigrationData> &idMigrations();

// The domain suffixes the oldest files kept on user and group-chat ids.
const char *idSuffix(IdSuffix kind);

} // namespace DBSchemaTables
