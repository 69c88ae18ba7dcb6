-- The catalogue tables in the layout of SQL Anywhere 5.0, as the program reads them; every
-- catalogue file (sample, test fixtures, benchmark) is built on this schema.
CREATE TABLE SYSTABLE (
    table_id     smallint,
    file_id      smallint,
    count        integer,
    first_page   integer,
    last_page    integer,
    primary_root integer,
    creator      smallint,
    table_name   char(128),
    table_type   char(10),
    view_def     text,
    remarks      text,
    replicate    char(1)
);

CREATE TABLE SYSCOLUMNS (
    creator        char(128),
    cname          char(128),
    tname          char(128),
    coltype        char(128),
    nulls          char(1),
    length         smallint,
    syslength      smallint,
    in_primary_key char(1),
    colno          smallint,
    default_value  text,
    remarks        text
);

CREATE TABLE SYSINDEXES (
    icreator  char(128),
    iname     char(128),
    fname     text,
    creator   char(128),
    tname     char(128),
    indextype char(17),
    colnames  text,
    interval  smallint,
    level_num smallint
);

CREATE TABLE sysprocedure (
    proc_id   smallint,
    creator   smallint,
    proc_name char(128),
    proc_defn text,
    remarks   text,
    replicate char(1)
);
