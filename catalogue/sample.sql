-- The sample catalogue: a small order-entry database as SQL Anywhere 5.0 describes it.

-- System tables (creator 0): never listed.
INSERT INTO SYSTABLE VALUES (1, 0, 13, 2, 3, 4, 0, 'SYSTABLE', 'BASE', NULL, NULL, 'N');
INSERT INTO SYSTABLE VALUES (2, 0, 16, 4, 5, 6, 0, 'SYSCOLUMN', 'BASE', NULL, NULL, 'N');
INSERT INTO SYSTABLE VALUES (3, 0, 19, 6, 7, 8, 0, 'SYSINDEX', 'BASE', NULL, NULL, 'N');
INSERT INTO SYSTABLE VALUES (4, 0, 22, 8, 9, 10, 0, 'SYSIXCOL', 'BASE', NULL, NULL, 'N');
INSERT INTO SYSTABLE VALUES (5, 0, 25, 10, 11, 12, 0, 'SYSPROCEDURE', 'BASE', NULL, NULL, 'N');
INSERT INTO SYSTABLE VALUES (6, 0, 28, 12, 13, 14, 0, 'SYSUSERPERM', 'BASE', NULL, NULL, 'N');
INSERT INTO SYSCOLUMNS VALUES ('SYS', 'table_id', 'SYSTABLE', 'smallint', 'N', 2, 0, 'Y', 1, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('SYS', 'table_name', 'SYSTABLE', 'char', 'N', 128, 0, 'N', 2, NULL, NULL);
INSERT INTO SYSINDEXES VALUES ('SYS', 'table_name', 'C:\SQLANY50\SAMPLE.DB', 'SYS', 'SYSTABLE', 'Unique', 'table_name ASC,creator ASC', 4, 1);

-- User tables and views of DBA (creator 1).
INSERT INTO SYSTABLE VALUES (101, 0, 126, 40, 46, 47, 1, 'customer', 'BASE', NULL, 'Customers of the company: one row per customer account, with its address and the sales representative who looks after it.', 'N');
INSERT INTO SYSTABLE VALUES (102, 0, 60, 49, 52, 53, 1, 'contact', 'BASE', NULL, 'People at customers and suppliers whom the company writes to.', 'N');
INSERT INTO SYSTABLE VALUES (103, 0, 5, 55, 56, 57, 1, 'department', 'BASE', NULL, 'Departments of the company and the employee who heads each one.', 'N');
INSERT INTO SYSTABLE VALUES (104, 0, 75, 59, 62, 63, 1, 'employee', 'BASE', NULL, 'Employees, their department, manager, pay and benefits. Salary figures are confidential: print this table only for the personnel office. Terminated employees keep their rows, with the termination date filled in, so that the history of sales and orders stays complete.', 'N');
INSERT INTO SYSTABLE VALUES (105, 0, 5, 65, 66, 67, 1, 'fin_code', 'BASE', NULL, NULL, 'N');
INSERT INTO SYSTABLE VALUES (106, 0, 84, 69, 73, 74, 1, 'fin_data', 'BASE', NULL, 'Quarterly financial figures by code.', 'N');
INSERT INTO SYSTABLE VALUES (107, 0, 10, 76, 77, 78, 1, 'product', 'BASE', NULL, 'Products for sale, with the quantity in stock and the unit price.', 'N');
INSERT INTO SYSTABLE VALUES (108, 0, 648, 80, 112, 113, 1, 'sales_order', 'BASE', NULL, NULL, 'N');
INSERT INTO SYSTABLE VALUES (109, 0, 1097, 115, 169, 170, 1, 'sales_order_items', 'BASE', NULL, 'The lines of each sales order: which product, how many, and when they were shipped.', 'N');
INSERT INTO SYSTABLE VALUES (110, 0, 0, 172, 173, 174, 1, 'invoice', 'BASE', NULL, 'Invoices sent for shipped orders. Filled by the month-end run; the amount is that of the order lines shipped in the month, the tax computed at the rate in force on the invoice date. A paid invoice keeps its row with the payment date set, so that the customer statement can show the whole year.', 'N');
INSERT INTO SYSTABLE VALUES (111, 0, 0, 0, 0, 0, 1, 'customer_orders', 'VIEW', 'create view DBA.customer_orders( cust_id,company_name,orders ) as
  select c.id,c.company_name,count(*)
    from DBA.customer as c key join DBA.sales_order as o
    group by c.id,c.company_name', 'Number of orders per customer', 'N');

-- A table of another user: not listed, but its index shows with the table of that name.
INSERT INTO SYSTABLE VALUES (112, 0, 12, 176, 177, 178, 2, 'customer', 'BASE', NULL, 'Copy kept by the reports user', 'N');

-- customer
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'id', 'customer', 'integer', 'N', 4, 0, 'Y', 1, 'autoincrement', 'Customer number, assigned in sequence');
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'fname', 'customer', 'char', 'N', 15, 0, 'N', 2, NULL, 'First name of the contact at the customer');
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'lname', 'customer', 'char', 'N', 20, 0, 'N', 3, NULL, 'Last name of the contact at the customer');
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'address', 'customer', 'char', 'N', 35, 0, 'N', 4, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'city', 'customer', 'char', 'N', 20, 0, 'N', 5, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'state', 'customer', 'char', 'N', 2, 0, 'N', 6, NULL, 'Two-letter state or province code');
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'zip', 'customer', 'char', 'Y', 10, 0, 'N', 7, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'phone', 'customer', 'char', 'N', 12, 0, 'N', 8, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'company_name', 'customer', 'char', 'Y', 35, 0, 'N', 9, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'sales_rep', 'customer', 'integer', 'N', 4, 0, 'N', 10, '129', 'Employee who looks after the account');
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'credit_limit', 'customer', 'numeric', 'N', 14, 2, 'N', 11, '5000.00', NULL);
INSERT INTO SYSINDEXES VALUES ('DBA', 'customer', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'customer', 'Primary Key', 'id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'ix_cust_name', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'customer', 'Non-unique', 'lname ASC,fname ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fk_sales_rep', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'customer', 'Foreign Key', 'sales_rep ASC', 4, 1);

-- contact
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'id', 'contact', 'integer', 'N', 4, 0, 'Y', 1, 'autoincrement', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'last_name', 'contact', 'char', 'N', 15, 0, 'N', 2, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'first_name', 'contact', 'char', 'N', 15, 0, 'N', 3, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'title', 'contact', 'char', 'Y', 2, 0, 'N', 4, NULL, 'Mr, Ms, Dr');
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'street', 'contact', 'char', 'Y', 30, 0, 'N', 5, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'city', 'contact', 'char', 'Y', 20, 0, 'N', 6, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'state', 'contact', 'char', 'Y', 2, 0, 'N', 7, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'zip', 'contact', 'char', 'Y', 5, 0, 'N', 8, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'phone', 'contact', 'char', 'Y', 10, 0, 'N', 9, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'fax', 'contact', 'char', 'Y', 10, 0, 'N', 10, NULL, NULL);
INSERT INTO SYSINDEXES VALUES ('DBA', 'contact', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'contact', 'Primary Key', 'id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'ix_contact_name', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'contact', 'Non-unique', 'last_name ASC', 4, 1);

-- department
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'dept_id', 'department', 'integer', 'N', 4, 0, 'Y', 1, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'dept_name', 'department', 'char', 'N', 40, 0, 'N', 2, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'dept_head_id', 'department', 'integer', 'Y', 4, 0, 'N', 3, NULL, 'Employee who heads the department');
INSERT INTO SYSINDEXES VALUES ('DBA', 'department', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'department', 'Primary Key', 'dept_id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'ix_dept_name', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'department', 'Unique', 'dept_name ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fk_dept_head', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'department', 'Foreign Key', 'dept_head_id ASC', 4, 1);

-- employee
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'emp_id', 'employee', 'integer', 'N', 4, 0, 'Y', 1, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'manager_id', 'employee', 'integer', 'Y', 4, 0, 'N', 2, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'emp_fname', 'employee', 'char', 'N', 20, 0, 'N', 3, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'emp_lname', 'employee', 'char', 'N', 20, 0, 'N', 4, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'dept_id', 'employee', 'integer', 'N', 4, 0, 'N', 5, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'street', 'employee', 'char', 'N', 40, 0, 'N', 6, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'city', 'employee', 'char', 'N', 20, 0, 'N', 7, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'state', 'employee', 'char', 'N', 4, 0, 'N', 8, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'zip_code', 'employee', 'char', 'N', 9, 0, 'N', 9, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'phone', 'employee', 'char', 'Y', 10, 0, 'N', 10, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'status', 'employee', 'char', 'Y', 1, 0, 'N', 11, '''A''', 'A active, T terminated, L on leave');
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'ss_number', 'employee', 'char', 'N', 11, 0, 'N', 12, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'salary', 'employee', 'numeric', 'N', 20, 3, 'N', 13, NULL, 'Yearly salary in dollars');
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'start_date', 'employee', 'date', 'N', 4, 0, 'N', 14, 'current date', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'termination_date', 'employee', 'date', 'Y', 4, 0, 'N', 15, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'birth_date', 'employee', 'date', 'Y', 4, 0, 'N', 16, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'bene_health_ins', 'employee', 'char', 'Y', 1, 0, 'N', 17, '''Y''', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'bene_life_ins', 'employee', 'char', 'Y', 1, 0, 'N', 18, '''Y''', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'bene_day_care', 'employee', 'char', 'Y', 1, 0, 'N', 19, '''N''', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'sex', 'employee', 'char', 'Y', 1, 0, 'N', 20, NULL, NULL);
INSERT INTO SYSINDEXES VALUES ('DBA', 'employee', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'employee', 'Primary Key', 'emp_id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'ix_emp_name', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'employee', 'Non-unique', 'emp_lname ASC,emp_fname ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fk_emp_dept', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'employee', 'Foreign Key', 'dept_id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'ix_ss_number', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'employee', 'Unique', 'ss_number ASC', 4, 1);

-- fin_code
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'code', 'fin_code', 'char', 'N', 2, 0, 'Y', 1, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'type', 'fin_code', 'char', 'N', 10, 0, 'N', 2, NULL, '''revenue'' or ''expense''');
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'description', 'fin_code', 'char', 'Y', 50, 0, 'N', 3, NULL, NULL);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fin_code', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'fin_code', 'Primary Key', 'code ASC', 4, 1);

-- fin_data
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'year', 'fin_data', 'char', 'N', 4, 0, 'Y', 1, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'quarter', 'fin_data', 'char', 'N', 2, 0, 'Y', 2, NULL, 'Q1 to Q4');
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'code', 'fin_data', 'char', 'N', 2, 0, 'Y', 3, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'amount', 'fin_data', 'numeric', 'Y', 9, 0, 'N', 4, '0', 'In thousands of dollars');
INSERT INTO SYSINDEXES VALUES ('DBA', 'fin_data', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'fin_data', 'Primary Key', 'year ASC,quarter ASC,code ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fk_fin_code', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'fin_data', 'Foreign Key', 'code ASC', 4, 1);

-- product
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'id', 'product', 'integer', 'N', 4, 0, 'Y', 1, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'name', 'product', 'char', 'N', 15, 0, 'N', 2, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'description', 'product', 'char', 'N', 30, 0, 'N', 3, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'size', 'product', 'char', 'N', 18, 0, 'N', 4, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'color', 'product', 'char', 'N', 6, 0, 'N', 5, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'quantity', 'product', 'integer', 'N', 4, 0, 'N', 6, '0', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'unit_price', 'product', 'numeric', 'N', 15, 2, 'N', 7, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'picture', 'product', 'long varchar', 'Y', 32767, 0, 'N', 8, NULL, 'Product picture as a bitmap; not printed');
INSERT INTO SYSINDEXES VALUES ('DBA', 'product', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'product', 'Primary Key', 'id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'ix_prod_name', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'product', 'Non-unique', 'name ASC,size ASC', 4, 1);

-- sales_order
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'id', 'sales_order', 'integer', 'N', 4, 0, 'Y', 1, 'autoincrement', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'cust_id', 'sales_order', 'integer', 'N', 4, 0, 'N', 2, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'order_date', 'sales_order', 'date', 'N', 4, 0, 'N', 3, 'current date', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'fin_code_id', 'sales_order', 'char', 'Y', 2, 0, 'N', 4, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'region', 'sales_order', 'char', 'Y', 7, 0, 'N', 5, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'sales_rep', 'sales_order', 'integer', 'N', 4, 0, 'N', 6, NULL, NULL);
INSERT INTO SYSINDEXES VALUES ('DBA', 'sales_order', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'sales_order', 'Primary Key', 'id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fk_cust_id', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'sales_order', 'Foreign Key', 'cust_id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fk_order_fin_code', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'sales_order', 'Foreign Key', 'fin_code_id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fk_order_rep', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'sales_order', 'Foreign Key', 'sales_rep ASC', 4, 1);

-- sales_order_items
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'id', 'sales_order_items', 'integer', 'N', 4, 0, 'Y', 1, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'line_id', 'sales_order_items', 'smallint', 'N', 2, 0, 'Y', 2, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'prod_id', 'sales_order_items', 'integer', 'N', 4, 0, 'N', 3, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'quantity', 'sales_order_items', 'integer', 'N', 4, 0, 'N', 4, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'ship_date', 'sales_order_items', 'date', 'N', 4, 0, 'N', 5, NULL, NULL);
INSERT INTO SYSINDEXES VALUES ('DBA', 'sales_order_items', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'sales_order_items', 'Primary Key', 'id ASC,line_id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fk_item_order', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'sales_order_items', 'Foreign Key', 'id ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fk_item_product', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'sales_order_items', 'Foreign Key', 'prod_id ASC', 4, 1);

-- invoice
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'invoice_no', 'invoice', 'integer', 'N', 4, 0, 'Y', 1, 'autoincrement', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'order_id', 'invoice', 'integer', 'N', 4, 0, 'N', 2, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'invoice_date', 'invoice', 'date', 'N', 4, 0, 'N', 3, 'current date', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'amount', 'invoice', 'numeric', 'N', 14, 2, 'N', 4, '0.00', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'tax', 'invoice', 'numeric', 'N', 14, 2, 'N', 5, '0.00', NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'paid_date', 'invoice', 'date', 'Y', 4, 0, 'N', 6, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'note', 'invoice', 'long varchar', 'Y', 32767, 0, 'N', 7, NULL, 'Free text printed at the foot of the invoice. Keep it short: the layout has room for three lines, and anything longer is cut off without warning when the invoice is printed on the pre-printed forms.');
INSERT INTO SYSINDEXES VALUES ('DBA', 'invoice', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'invoice', 'Primary Key', 'invoice_no ASC', 4, 1);
INSERT INTO SYSINDEXES VALUES ('DBA', 'fk_invoice_order', 'C:\SQLANY50\SAMPLE.DB', 'DBA', 'invoice', 'Foreign Key', 'order_id ASC', 4, 1);

-- customer_orders
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'cust_id', 'customer_orders', 'integer', 'N', 4, 0, 'N', 1, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'company_name', 'customer_orders', 'char', 'Y', 35, 0, 'N', 2, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('DBA', 'orders', 'customer_orders', 'integer', 'N', 4, 0, 'N', 3, NULL, NULL);
INSERT INTO SYSCOLUMNS VALUES ('REPORTS', 'id', 'customer', 'integer', 'N', 4, 0, 'Y', 1, NULL, NULL);
INSERT INTO SYSINDEXES VALUES ('REPORTS', 'ix_reports_customer', 'C:\SQLANY50\SAMPLE.DB', 'REPORTS', 'customer', 'Unique', 'id ASC', 4, 1);

-- Stored procedures: six of DBA (creator 1), one of REPORTS (creator 2) sharing a name.
INSERT INTO sysprocedure VALUES (1, 1, 'sp_customer_list', 'create procedure DBA.sp_customer_list()
result(id integer,company_name char(35))
begin
  select id,company_name from DBA.customer
end', 'Lists every customer by number and company name.', 'N');
INSERT INTO sysprocedure VALUES (2, 1, 'sp_customer_products', 'create procedure DBA.sp_customer_products(in customer_id integer default null)
result(id integer,quantity_ordered integer)
begin
  select product.id,sum(sales_order_items.quantity)
    from DBA.product,DBA.sales_order_items,DBA.sales_order
    where sales_order.cust_id = customer_id
      and sales_order.id = sales_order_items.id
      and sales_order_items.prod_id = product.id
    group by product.id
end', 'Products a customer has ordered, with the quantities. Called from the order-entry screen when a customer is chosen; without a customer number it returns nothing.', 'N');
INSERT INTO sysprocedure VALUES (3, 1, 'sp_product_info', 'create procedure DBA.sp_product_info(in prod_id smallint)
result(id integer,name char(15),description char(30),size char(18),color char(6),quantity integer,unit_price numeric(15,2))
begin
  select * from DBA.product
    where product.id = prod_id
end', NULL, 'N');
INSERT INTO sysprocedure VALUES (4, 1, 'sp_retrieve_contacts', 'create procedure DBA.sp_retrieve_contacts()
result(id integer,last_name char(15),first_name char(15),title char(2),street char(30),city char(20),state char(2),zip char(5),phone char(10),fax char(10))
begin
  select id,last_name,first_name,title,street,city,state,zip,phone,fax
    from DBA.contact
    order by contact.last_name asc,contact.first_name asc
end', 'All contacts in name order, for the mailing labels.', 'N');
INSERT INTO sysprocedure VALUES (5, 1, 'sp_manager''s_report', 'create procedure DBA."sp_manager''s_report"(in manager integer)
result(emp_id integer,emp_lname char(20),salary numeric(20,3))
begin
  -- employees who report to the given manager
  select emp_id,emp_lname,salary
    from DBA.employee
    where manager_id = manager
    order by emp_lname
end', 'Salary list of a manager''s team. The procedure name holds a quote, so it must be written as a quoted identifier wherever it is called.', 'N');
INSERT INTO sysprocedure VALUES (6, 1, 'sp_month_end_invoices', 'create procedure DBA.sp_month_end_invoices(in month_start date)
begin
  declare next_month date;
  set next_month = dateadd(month,1,month_start);
  insert into DBA.invoice(order_id,invoice_date,amount,tax)
    select o.id,today(*),sum(i.quantity*p.unit_price),
           sum(i.quantity*p.unit_price)*0.07
      from DBA.sales_order as o
           join DBA.sales_order_items as i on i.id = o.id
           join DBA.product as p on p.id = i.prod_id
      where i.ship_date >= month_start
        and i.ship_date < next_month
      group by o.id;
  commit work
end', 'Month-end run: writes one invoice for each order with lines shipped in the month that starts on the given date. It commits at the end, so run it only when nobody is entering orders; a run that fails part-way leaves no invoice behind. The tax rate is fixed in the text at seven per cent and must be changed here when the rate changes.', 'N');
INSERT INTO sysprocedure VALUES (7, 2, 'sp_customer_list', 'create procedure REPORTS.sp_customer_list()
result(id integer,company_name char(35),city char(20))
begin
  select id,company_name,city from DBA.customer order by company_name
end', 'The reports user''s own customer list, with the city.', 'N');
